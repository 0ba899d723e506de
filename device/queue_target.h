// Which queued frame a new frame may replace. A frame sent with the replace
// flag stands for "the newest value of one setting": it may take the place of
// a still-queued frame only when both set the same thing, so that a quick
// edit of a second channel or band never swallows the first one.
#pragma once
#include "device/bytes.h"

// True when frames a and b (whole link frames) address the same target: the
// same command code and
// - for a parameter command that names a channel (payload byte 0), the same
//   channel, and for a PEQ band also the same band (payload byte 1);
// - for the test-signal mode, nothing more (there is one generator);
// - for any other request, the same payload (the same page, preset, address).
// Frames too short to hold a code are never the same target.
bool SameQueueTarget(const Bytes& a, const Bytes& b);

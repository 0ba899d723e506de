// How the simulated processor applies parameter commands and channel copies
// to a parameter image. Linked channels follow the same rules as the editor's
// model, so that after any edit both hold the same bytes.
#pragma once
#include <cstdint>

#include "tests/sim/sim_image.h"
#include "tests/sim/sim_model.h"

// The link group of ch: its own mask when that holds its own bit, else the
// mask of the first lower channel of its side that holds it, else the mask of
// the channel just below (the first channel of a side: its own mask).
std::uint16_t SimLinkGroup(const SimModel& model, const Bytes& image, int ch);

// Applies one parameter command (codes 48..62) to the image. Channel
// parameters (PEQ band, high and low pass, gate, compressor, gain, delay,
// polarity, mute) go to the addressed channel and the rest of its link group;
// matrix, link mask, name and EQ bypass to the addressed channel only.
// Returns false and
// leaves the image untouched when the payload is too short, names no channel,
// a channel of the wrong side or a band the channel lacks, or the code is not
// a parameter command.
bool SimApplyParameter(const SimModel& model, Bytes& image, std::uint8_t code,
                       const Bytes& payload);

// Copies src's processing settings onto every channel of dst's link group
// (same side only): band-bypass mask, mute and EQ-bypass bits, and the record
// from the gate (inputs) or the crossover (outputs) to the delay. Names,
// matrix and link masks stay. Returns false when the channels don't fit.
bool SimCopyChannel(const SimModel& model, Bytes& image, int src, int dst);

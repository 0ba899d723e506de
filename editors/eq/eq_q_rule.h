// The rule that ties a band's Q to its type. Shelf and pass bands take a
// narrow range of Q: a band that becomes a shelf or a pass filter starts at
// Q 0.71, and one that stays so is held at Q 3.0 at most. A band that becomes
// a peak or an all-pass starts at its factory Q; one that stays so keeps any
// Q. The rule is judged against the band's type as the model holds it, so it
// acts on the change that brings a new type and leaves a Q that already
// meets it alone (nothing is stored or sent again for it).
#pragma once

#include <optional>

// The QIndex band's Q must take, or nothing when its Q stays. storedType is
// the band's PeqType in the model, newType the one the band has now, q its Q
// value (a Q-table entry), defaultQIndex the band's factory QIndex. A newType
// outside 0..6 has no rule.
std::optional<int> QRuleCorrection(int storedType, int newType, double q, int defaultQIndex);

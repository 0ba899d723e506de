// The response curve of one crossover filter, composed on an EQ window's
// response calculator from up to five first- and second-order prototype
// sections: Butterworth and Bessel of order 1..8 and Linkwitz-Riley of order
// 2, 4, 6 and 8 (two Butterworth filters of half the order in cascade).
#pragma once

class Plot;

enum class CrossoverSide { LowPass = 0, HighPass = 1 };

// Curve blocks of an EQ window's calculator: the high-pass curve, the
// low-pass curve right after it, and five section blocks both sides share.
inline constexpr int kHighPassBlock = 10;
inline constexpr int kLowPassBlock = 11;
inline constexpr int kFirstSectionBlock = 13;
inline constexpr int kSectionCount = 5;

// Builds the side's curve of CrossoverType `type` at `frequency` Hz into its
// block (the sum of the sections, in dB or in phase as the calculator's mode
// is) and places the side's "HPF" or "LPF" marker at the frequency on the
// 0 line. A type outside 0..20 is drawn flat, like a bypassed filter. The
// total curve is not rebuilt: the caller follows with Plot::DrawSum.
void DrawXoverCurve(Plot& plot, CrossoverSide side, int type, double frequency);

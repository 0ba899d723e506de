// The frequency grid of every response curve and its place on the plot.
// Point i of a curve lies at f_i = 48000^(i/4096) Hz (1 Hz .. about 47874 Hz)
// and at i on the plot's horizontal domain X(f) = 4096 log10(f) / log10(48000).
#pragma once

#include <array>

inline constexpr int kResponsePoints = 4096;
// The filters run at 96 kHz; the grid ends just under its Nyquist frequency.
inline constexpr double kDesignRateHz = 96000.0;
inline constexpr double kGridTopHz = 48000.0;
// Phase curves are in tens of degrees; the plot's phase range is +/-18 (180 deg).
inline constexpr double kPhaseRange = 18.0;
inline constexpr double kPhaseDegrees = 180.0;

// What a section evaluation needs per grid point, computed once: the grid
// frequency and the cosines and sines of -w and -2w, w = pi f / 48000.
struct ResponseGrid {
  std::array<double, kResponsePoints> frequency;
  std::array<double, kResponsePoints> cos1, sin1, cos2, sin2;
};
const ResponseGrid& TheResponseGrid();

// Position of a frequency on the plot's horizontal domain. A frequency that
// is not a positive finite number gives 0, the left end, out of sight.
double PlotDomainX(double frequencyHz);

// Radians to the phase unit of the curves (tens of degrees).
double PhaseUnitsPerRadian();

// A summed phase folded back into +/-18 by at most two turns either way.
double WrapPhaseSum(double sum);

/*
 * Builds the table of grid frequencies and the cosines and sines of -w and -2w once, on the first
 * call of TheResponseGrid, and shares it read-only from then on. The other functions map a
 * frequency to the plot's horizontal domain and fold summed phases back into the plot's range.
 */
#include "eqview/response_grid.h"

#include <cmath>
#include <numbers>

namespace {

ResponseGrid BuildGrid() {
  ResponseGrid grid{};
  const double topExponent = std::log10(kGridTopHz);
  for (int i = 0; i < kResponsePoints; ++i) {
    // The exponent is i/4096 of log10(48000): i = 0 gives 1 Hz and i = 2048 about 219 Hz, and the
    // loop stops one step short of 48000 Hz.
    const double f = std::pow(10.0, topExponent * i / kResponsePoints);
    const double w = std::numbers::pi * f / kGridTopHz;  // radians per sample at 96 kHz
    grid.frequency[i] = f;
    grid.cos1[i] = std::cos(-w);
    grid.sin1[i] = std::sin(-w);
    grid.cos2[i] = std::cos(-2 * w);
    grid.sin2[i] = std::sin(-2 * w);
  }
  return grid;
}

}  // namespace

const ResponseGrid& TheResponseGrid() {
  static const ResponseGrid grid = BuildGrid();
  return grid;
}

double PlotDomainX(double frequencyHz) {
  if (!std::isfinite(frequencyHz) || frequencyHz <= 0) return 0;
  return kResponsePoints * std::log10(frequencyHz) / std::log10(kGridTopHz);
}

double PhaseUnitsPerRadian() {
  // 18 / 180 * 180 / pi = 18 / pi, about 5.73 tens of degrees per radian.
  static const double factor = kPhaseRange / kPhaseDegrees * 180.0 / std::numbers::pi;
  return factor;
}

double WrapPhaseSum(double sum) {
  const double range = kPhaseRange;
  // One turn is 36 units. A sum of 40 becomes 4, and 80 needs the second turn (80 - 36 = 44, then
  // 8).
  if (sum > range) {
    sum -= 2 * range;
    if (sum > range) sum -= 2 * range;
  } else if (sum < -range) {
    sum += 2 * range;
    if (sum < -range) sum += 2 * range;
  }
  return sum;
}

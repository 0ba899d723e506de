#include "controls/level_meter_scale.h"

#include <cmath>

int levelMeterPosition(float levelDb) {
  if (std::isnan(levelDb) || levelDb < -68.0f) return 0;
  if (levelDb > -18.0f) return 100;
  // The fraction of the scale is held as a float; scaling it to the bar is
  // done wider, so the float's rounding shows: -60 dB gives 15, not 16.
  const auto fraction = static_cast<float>((static_cast<double>(levelDb) + 68.0) * 0.02);
  return static_cast<int>(static_cast<double>(fraction) * 100.0);
}

int limitMeterPosition(float value) {
  if (!(value > 0.0f)) return 0;  // also NaN
  if (value >= 100.0f) return 100;
  return static_cast<int>(value);
}

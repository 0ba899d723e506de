#include "controls/level_meter_scale.h"

#include <cmath>

int levelMeterPosition(float levelDb) {
  if (std::isnan(levelDb) || levelDb < -68.0f) return 0;
  if (levelDb > -18.0f) return 100;
  // Each intermediate is a float so no wider precision creeps in.
  const float shifted = levelDb + 68.0f;
  const float fraction = shifted * 0.02f;
  const float position = fraction * 100.0f;
  return static_cast<int>(position);
}

int limitMeterPosition(float value) {
  if (!(value > 0.0f)) return 0;  // also NaN
  if (value >= 100.0f) return 100;
  return static_cast<int>(value);
}

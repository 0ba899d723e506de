// Conversions from plot arithmetic to pixels. Every conversion truncates toward
// zero; values that are not finite or lie far outside any page are pinned to
// a limit first, so no conversion overflows an int.
#pragma once
#include <cmath>

// Far beyond any page, yet small enough for sums and products of pixels.
inline constexpr double kPixelLimit = 1.0e7;

inline int TruncPixel(double value) {
  if (std::isnan(value)) return static_cast<int>(-kPixelLimit);
  if (value > kPixelLimit) return static_cast<int>(kPixelLimit);
  if (value < -kPixelLimit) return static_cast<int>(-kPixelLimit);
  return static_cast<int>(value);  // truncates toward zero
}

// Curves keep finite values: NaN becomes 0 and an infinity the largest value
// a curve may hold, with its sign.
inline constexpr double kCurveLimit = 1.0e9;

inline double FiniteCurveValue(double value) {
  if (std::isnan(value)) return 0.0;
  if (value > kCurveLimit) return kCurveLimit;
  if (value < -kCurveLimit) return -kCurveLimit;
  return value;
}

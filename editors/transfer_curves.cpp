/*
 * Turns slider and holder positions into the polylines and threshold markers that the gate and
 * compressor windows plot. Threshold positions are halved into dB. The compressor looks its ratio
 * up in RatioValues, whose last entry stands for Limit and gets zero slopes, so above the knee the
 * curve lies flat at the threshold.
 */
#include "editors/transfer_curves.h"

#include "device/shared_constants.h"

namespace {
// The last table entry is Limit; only the indices below it have a ratio to divide by.
constexpr int kLimitIndex = static_cast<int>(RatioValues.size()) - 1;
}

TransferCurve GateTransferCurve(int thresholdPosition) {
  // A position of -40 gives -20 dB, so the curve runs (20, 20) → (-20, -20) → (-20, -100).
  const double t = thresholdPosition * 0.5;
  return {{{20, 20}, {t, t}, {t, -100}}, {t + 0.2, t - 0.4}};
}

TransferCurve CompTransferCurve(int thresholdPosition, int knee, int ratioIndex) {
  const float t = static_cast<float>(thresholdPosition) * 0.5f;
  const float k = static_cast<float>(knee);
  float a = 0;
  float b = 0;
  // Any other index, Limit or out of range, leaves both slopes at 0, and both the +20 dB point and
  // the upper knee point lie at the threshold.
  if (ratioIndex >= 0 && ratioIndex < kLimitIndex) {
    const float r = static_cast<float>(RatioValues[static_cast<std::size_t>(ratioIndex)]);
    // a is the rise above the threshold at +20 dB input, and b the rise over the knee width. For t
    // = -20, a ratio value of 4 and a knee of 6: a = 10, b = 1.5, so the points are (20, -10),
    // (-14, -18.5) and (-26, -26).
    a = (20.0f - t) / r;
    b = k / r;
  }
  const float upperX = t + k;
  const float upperY = t + b;
  const float lowerEnd = t - k;
  const float rightY = t + a;
  return {{{20, rightY}, {upperX, upperY}, {lowerEnd, lowerEnd}, {-100, -100}},
          {static_cast<double>(t) + 0.2, static_cast<double>(t) - 0.4}};
}

TransferCurve GateSeedCurve() { return GateTransferCurve(-180); }

TransferCurve CompSeedCurve() {
  return {{{20, 20}, {-10, -10}, {-10, -10}, {-100, -100}}, {19.8, 20.4}};
}

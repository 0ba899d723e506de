/*
 * Gives the QIndex a band's Q must move to, judged from the model's type against the new one; an
 * empty result means the Q already fits and nothing is stored.
 */
#include "editors/eq/eq_q_rule.h"

#include <algorithm>

#include "device/shared_constants.h"
#include "device/value_conversions.h"

namespace {
constexpr int kShelfPassStartIndex = 10;  // Q 0.71

bool IsShelfOrPass(int type) { return type >= 1 && type <= 4; }
bool IsPeakOrAllPass(int type) { return type == 0 || type == 5 || type == 6; }
}  // namespace

std::optional<int> QRuleCorrection(int storedType, int newType, double q, int defaultQIndex) {
  if (IsShelfOrPass(newType)) {
    if (storedType != newType) {
      // When a band becomes a shelf or pass filter, a peak at Q 1.0 turned into type 2 gets index
      // 10.
      if (q != QTable[kShelfPassStartIndex]) return kShelfPassStartIndex;
      return std::nullopt;
    }
    if (q > ShelfPassQMax) return QToIndex(ShelfPassQMax);
    return std::nullopt;
  }
  if (IsPeakOrAllPass(newType) && storedType != newType) {
    // A factory index outside the table is clamped first.
    const int d = std::clamp(defaultQIndex, 0, static_cast<int>(QTable.size()) - 1);
    if (q != QTable[static_cast<std::size_t>(d)]) return d;
  }
  return std::nullopt;
}

#include "editors/delay_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "device/shared_constants.h"
#include "editors/dynamics_text.h"
#include "eqview/band_value_text.h"

namespace {

struct UnitLimit {
  std::string_view text;
  double value;
};
constexpr std::array<UnitLimit, kDelayUnitCount> kLimits = {
    UnitLimit{"680", 680.0}, {"233.580", 233.58}, {"766.329", 766.329}};

}  // namespace

double DelayValue(int code, DelayUnit unit, DelayScale scale) {
  const double ms = static_cast<double>(code) / scale.stepsPerMs;
  switch (unit) {
    case DelayUnit::Metres:
      return code * static_cast<double>(SpeedOfSound) / scale.stepsPerMs * 0.001;
    case DelayUnit::Feet:
      return code * static_cast<double>(SpeedOfSound) / scale.stepsPerMs * FeetPerMetre * 0.001;
    case DelayUnit::Milliseconds:
      break;
  }
  return ms;
}

QString DelayValueText(int code, DelayUnit unit, DelayScale scale) {
  return QString::fromStdString(FormatFixed(DelayValue(code, unit, scale), 3, 4));
}

double DelaySteps(double value, DelayUnit unit, DelayScale scale) {
  switch (unit) {
    case DelayUnit::Metres:
      return value / SpeedOfSound * scale.stepsPerMs * 1000;
    case DelayUnit::Feet:
      return value * scale.stepsPerMs * 1000 / SpeedOfSound / FeetPerMetre;
    case DelayUnit::Milliseconds:
      break;
  }
  return value * scale.stepsPerMs;
}

int NearestDelayStep(double steps) {
  // Callers pass at most the steps of 680 ms; the clamp only keeps the
  // conversion to int defined.
  const double limited = std::clamp(steps, -1e9, 1e9);
  int code = static_cast<int>(limited);
  if (10 * limited - 10.0 * code > 5) ++code;
  return code;
}

std::string_view DelayLimitText(DelayUnit unit) {
  return kLimits[static_cast<std::size_t>(unit)].text;
}

std::optional<double> ReadDelayNumber(const QString& typed, DelayUnit unit) {
  const std::string text = StripUnitSuffixes(typed.toLatin1().toStdString(), kDecibelSuffixes);
  // The compressor entries' strict reader: one leading sign at most, digits
  // and one point, the whole text a number (no blank, comma or exponent).
  const std::optional<double> value = ReadDecimalNumber(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  // No delay is shorter than none: a negative number means 0.
  if (!(*value > 0)) return 0.0;
  const UnitLimit& limit = kLimits[static_cast<std::size_t>(unit)];
  return *value > limit.value ? limit.value : *value;
}

TypedDelay ReadTypedDelay(const QString& text, int currentCode, DelayUnit unit, DelayScale scale) {
  const std::optional<double> value = ReadDelayNumber(text, unit);
  if (value) {
    const int code =
        std::clamp(NearestDelayStep(DelaySteps(*value, unit, scale)), 0, scale.maxCode);
    if (code != currentCode) return {true, code, DelayValueText(code, unit, scale)};
  }
  return {false, currentCode, DelayValueText(currentCode, unit, scale)};
}

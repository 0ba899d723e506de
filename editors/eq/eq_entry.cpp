#include "editors/eq/eq_entry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "device/shared_constants.h"
#include "device/value_conversions.h"
#include "eqview/band_value_text.h"

namespace {

constexpr int kFreqIndexTop = 300;
constexpr int kQIndexTop = 100;
constexpr int kGainTenthsLimit = 120;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool OnlyCharacters(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

long Count(std::string_view text, char c) { return std::count(text.begin(), text.end(), c); }

// Each variant found anywhere in the text cuts the text's last `cut`
// characters, wherever the variant stood: "Hz100" loses "00" and keeps its
// letters, which the character check then refuses.
bool RemoveSuffixes(std::string& text, std::initializer_list<std::string_view> variants, int cut) {
  bool found = false;
  for (std::string_view variant : variants) {
    if (text.find(variant) == std::string::npos) continue;
    text.resize(text.size() - std::min<std::size_t>(text.size(), static_cast<std::size_t>(cut)));
    found = true;
  }
  return found;
}

// The rules a frequency and a Q text share once the units are gone.
bool IsPlausibleFrequencyOrQ(std::string_view text) {
  return !text.empty() && text != "." && OnlyCharacters(text, "0123456789.,") &&
         Count(text, '.') <= 1;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
  std::size_t start = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    start = 1;
  }
  std::size_t end = start;
  bool digits = false;
  bool wholeNonZero = false;
  while (end < text.size() && IsDigit(text[end])) {
    wholeNonZero = wholeNonZero || text[end] != '0';
    digits = true;
    ++end;
  }
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && IsDigit(text[end])) {
      digits = true;
      ++end;
    }
  }
  if (!digits) return 0.0;
  double value = 0.0;
  const auto result =
      std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large to hold counts as beyond every range; too small to hold is
    // still above zero.
    value = wholeNonZero ? std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::denorm_min();
  }
  return negative ? -value : value;
}

std::optional<int> ReadTypedFrequency(std::string_view typed) {
  std::string text(typed);
  RemoveSuffixes(text, {"HZ", "Hz", "hZ", "hz"}, 2);
  const bool kilo = RemoveSuffixes(text, {"k", "K"}, 1);
  if (!IsPlausibleFrequencyOrQ(text)) return std::nullopt;
  double hz = ReadLeadingNumber(text);
  // A frequency that reads as zero has no place on the logarithmic grid.
  if (!(hz > 0)) return std::nullopt;
  if (kilo) hz *= 1000.0;
  if (!std::isfinite(hz)) return kFreqIndexTop;
  return std::clamp(FreqToIndex(hz), 0, kFreqIndexTop);
}

std::optional<int> ReadTypedGain(std::string_view typed) {
  std::string text(typed);
  RemoveSuffixes(text, {"DB", "Db", "dB", "db"}, 2);
  if (text.empty() || text == "-" || text == ".") return std::nullopt;
  if (!OnlyCharacters(text, "0123456789.,-+")) return std::nullopt;
  if (Count(text, '.') > 1 || Count(text, '-') > 1) return std::nullopt;
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    if (point + 1 == text.size()) return std::nullopt;  // "3." has no decimal
    text.resize(point + 2);                             // one decimal, truncated
  }
  const double db = std::clamp(ReadLeadingNumber(text), -12.0, 12.0);
  // At most one decimal is left, so ten times the value is a whole number up
  // to rounding; -0 becomes 0.
  const int tenths = static_cast<int>(std::lround(db * 10.0));
  return std::clamp(tenths, -kGainTenthsLimit, kGainTenthsLimit);
}

std::optional<int> ReadTypedQ(std::string_view typed) {
  const std::string text(typed);
  if (!IsPlausibleFrequencyOrQ(text)) return std::nullopt;
  const double q = ReadLeadingNumber(text);
  if (!(q > 0)) return std::nullopt;
  // Held to the table's range before the conversion, which then gives
  // 0..100: just above 128 the ratio rule alone rounds to 99, so 133 would
  // give a lower Q than 130 does.
  return QToIndex(std::clamp(q, QTable.front(), QTable.back()));
}

std::string FrequencyEditText(double hz) {
  if (hz >= 1000.0) return FormatFixed(hz / 1000.0, 2) + "K";
  return FormatFixed(hz, 1);
}

std::string SteppedFrequencyEditText(double hz) {
  if (hz >= 1000.0) return FrequencyEditText(hz);
  std::string text(1, ' ');
  text += FormatFixed(hz, 1);
  return text;
}

std::string GainEditText(int tenths) {
  const int magnitude = std::abs(tenths);
  std::string text(1, tenths < 0 ? '-' : '+');
  text += std::to_string(magnitude / 10);
  text += '.';
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

std::string QEditText(int qIndex) {
  return FormatFixed(QTable[static_cast<std::size_t>(std::clamp(qIndex, 0, kQIndexTop))], 2);
}

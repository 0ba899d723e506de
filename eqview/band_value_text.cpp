#include "eqview/band_value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "device/shared_constants.h"

namespace {

// Beyond every range used here, yet far inside int: values are limited to it
// before they are truncated, so no conversion overflows.
constexpr double kConversionLimit = 1e6;

int TruncLimited(double v) {
  return static_cast<int>(std::clamp(v, -kConversionLimit, kConversionLimit));
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Removes the unit suffixes of one group the way the panels always have: a
// variant found anywhere in the text drops as many characters from its end.
std::string StripSuffixGroup(std::string text, int group, bool* found = nullptr) {
  const SuffixGroup g = UnitSuffixGroups[group];
  for (int i = g.first; i < g.first + g.count; ++i) {
    const std::string_view suffix = UnitSuffixes[i];
    if (Contains(text, suffix)) {
      text.resize(text.size() - suffix.size());
      if (found != nullptr) *found = true;
    }
  }
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool OnlyCharacters(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

// The common refusals of a typed frequency or Q.
bool IsRefusedFrequencyOrQ(std::string_view text, bool acceptComma) {
  return text.empty() || text == "." ||
         !OnlyCharacters(text, acceptComma ? "0123456789.," : "0123456789.") || text == "0" ||
         std::count(text.begin(), text.end(), '.') > 1;
}

// Steps of 1/30 octave from 1 kHz to `hz`, limited so that every later
// conversion stays far inside int; nullopt for NaN (zero and negative
// frequencies give NaN or -inf, which the limit turns into the lowest step).
std::optional<double> StepCount(double hz) {
  const double t = std::log(hz * 0.001) / std::log(FreqStep);
  if (std::isnan(t)) return std::nullopt;
  return std::clamp(t, -kConversionLimit, kConversionLimit);
}

// A position whose first decimal digit of 6..9 moves it one step away from
// zero; `whole` and `firstDecimal` describe |steps|.
int StepPosition(bool negative, long long whole, int firstDecimal) {
  const long long magnitude = whole + (firstDecimal >= 6 ? 1 : 0);
  const long long position = negative ? -magnitude : magnitude;
  return static_cast<int>(std::clamp<long long>(position, kFreqPositionMin, kFreqPositionMax));
}

constexpr int kFrequencySuffixes = 0;
constexpr int kGainSuffixes = 1;
constexpr int kKiloSuffixes = 2;

}  // namespace

std::string FormatFixed(double value, int precision, int width) {
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

double LeadingNumber(std::string_view text) {
  std::size_t end = 0;
  if (end < text.size() && text[end] == '-') ++end;
  bool digits = false;
  while (end < text.size() && IsDigit(text[end])) {
    ++end;
    digits = true;
  }
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && IsDigit(text[end])) {
      ++end;
      digits = true;
    }
  }
  if (!digits) return 0.0;
  double value = 0.0;
  std::from_chars(text.data(), text.data() + end, value, std::chars_format::fixed);
  return value;
}

int FrequencyToPosition(double value, int inKHz) {
  const double f = inKHz != 0 ? value * 1000.0 : value;
  const double a = std::log(f * 0.001) / std::log(FreqStep) + kFreqIndexOfPositionZero;
  if (std::isnan(a)) return 0;
  int n = TruncLimited(a);
  if (a - n > 0.5) ++n;
  return std::clamp(n, 0, kFreqIndexMax);
}

double PositionToFrequency(int index) {
  return std::pow(FreqStep, index - kFreqIndexOfPositionZero) * 1000.0;
}

int QToPosition(double q) {
  if (!(q > 0)) return 0;
  double t = std::clamp(std::log(128.0 / q) / std::log(kPanelQRatio), -kConversionLimit,
                        kConversionLimit);
  // The first digit after the point, as t reads with 15 significant digits,
  // decides the rounding.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, t, std::chars_format::general, 15);
  const std::string_view text(buffer, result.ptr);
  const std::size_t point = text.find('.');
  if (!Contains(text, "e") && point != std::string_view::npos && point + 1 < text.size() &&
      text[point + 1] >= '5') {
    t += 1;
  }
  const int n = std::min(TruncLimited(t), kQPositionMax);
  return std::max(kQPositionMax - n, 0);
}

double PositionToQ(int position) {
  const double q = 128.0 / std::pow(kPanelQRatio, kQPositionMax - position);
  return LeadingNumber(FormatFixed(q, 2, 4));
}

int FrequencySetterPosition(double hz) {
  double t = std::log(hz * 0.001) / std::log(FreqStep);
  if (std::isnan(t)) return kFreqPositionMin;
  t = std::clamp(t, -kConversionLimit, kConversionLimit);
  std::string text = FormatFixed(t, 2);
  std::size_t point = text.find('.');
  if (text[point + 1] >= '6') {
    t = t < 0 ? t - 1 : t + 1;
    text = FormatFixed(t, 2);
    point = text.find('.');
  }
  // The whole part as written ("-0" reads as 0).
  const int position = static_cast<int>(LeadingNumber(std::string_view(text).substr(0, point)));
  return std::clamp(position, kFreqPositionMin, kFreqPositionMax);
}

int FrequencySetterPositionThreeDigits(double hz) {
  const auto steps = StepCount(hz);
  if (!steps) return kFreqPositionMin;
  // The decimal digits of |steps| (12 decimals: at least 15 significant
  // digits over the whole range), rounded by hand so that the digits decide.
  const std::string text = FormatFixed(std::fabs(*steps), 12);
  const std::size_t point = text.find('.');
  const std::string_view whole(text.data(), point);
  const int wholeDigits = whole == "0" ? 0 : static_cast<int>(whole.size());
  const int decimals = std::clamp(3 - wholeDigits, 0, 2);
  long long scaled = 0;
  for (char c : whole) scaled = scaled * 10 + (c - '0');
  for (int i = 0; i < decimals; ++i) scaled = scaled * 10 + (text[point + 1 + i] - '0');
  if (text[point + 1 + decimals] >= '5') ++scaled;
  long long unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  const int firstDecimal = decimals > 0 ? static_cast<int>(scaled / (unit / 10) % 10) : 0;
  return StepPosition(*steps < 0, scaled / unit, firstDecimal);
}

int FrequencySetterPositionFifteenDigits(double hz) {
  const auto steps = StepCount(hz);
  if (!steps) return kFreqPositionMin;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(*steps),
                                    std::chars_format::general, 15);
  const std::string_view text(buffer, result.ptr);
  // A tiny count is written with an exponent: no whole steps, no decimal.
  if (Contains(text, "e")) return 0;
  const std::size_t point = text.find('.');
  long long whole = 0;
  for (char c : text.substr(0, point)) whole = whole * 10 + (c - '0');
  const int firstDecimal =
      point != std::string_view::npos && point + 1 < text.size() ? text[point + 1] - '0' : 0;
  return StepPosition(*steps < 0, whole, firstDecimal);
}

std::optional<int> GainParamSetterPositionSymmetric(double db) {
  if (std::isnan(db)) return std::nullopt;
  const int hundredths = TruncLimited(db * 100.0);
  const int magnitude = std::abs(hundredths);
  const int tenths = magnitude / 10 + (magnitude % 10 >= 6 ? 1 : 0);
  return std::clamp(hundredths < 0 ? -tenths : tenths, kGainPositionMin, kGainPositionMax);
}

std::optional<int> HalfStepGainPosition(double db) {
  if (std::isnan(db)) return std::nullopt;
  return std::clamp(TruncLimited(db * 2.0), kHalfGainPositionMin, kHalfGainPositionMax);
}

std::optional<int> GainSetterPosition(double db) {
  if (std::isnan(db)) return std::nullopt;
  return std::clamp(TruncLimited(db * 10.0), kGainPositionMin, kGainPositionMax);
}

std::optional<int> GainParamSetterPosition(double db) {
  if (std::isnan(db)) return std::nullopt;
  const int hundredths = TruncLimited(db * 100.0);
  int position = hundredths / 10;
  if (hundredths % 10 > 5) ++position;
  return std::clamp(position, kGainPositionMin, kGainPositionMax);
}

std::optional<int> QSetterPosition(double qIndex) {
  if (std::isnan(qIndex)) return std::nullopt;
  return std::clamp(TruncLimited(qIndex), 0, kQPositionMax);
}

std::string FrequencyText(double hz) {
  if (hz >= 1000.0) return FormatFixed(hz / 1000.0, 2, 4) + "KHz";
  return FormatFixed(hz, 1, 4) + "Hz";
}

std::string QText(double q) { return FormatFixed(q, 2, 1); }

std::string GainText(double db) { return FormatFixed(db, 1, 1) + "dB"; }

std::string ShortestGainText(double db) {
  if (db == 0) db = 0;  // -0 reads as 0
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, db, std::chars_format::general, 15);
  return std::string(buffer, result.ptr) + "dB";
}

std::string ShortestSingleGainText(float db) {
  if (db == 0) db = 0;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, db);
  const std::string_view text(buffer, result.ptr);
  // The plain shortest form, without an exponent, for the values a gain edit
  // holds; anything else is written as the double rule writes it.
  if (Contains(text, "e")) return ShortestGainText(db);
  return std::string(text) + "dB";
}

std::optional<int> ParseTypedFrequency(std::string_view typed, bool acceptComma) {
  bool kilo = false;
  std::string text = StripSuffixGroup(std::string(typed), kFrequencySuffixes);
  text = StripSuffixGroup(text, kKiloSuffixes, &kilo);
  if (IsRefusedFrequencyOrQ(text, acceptComma)) return std::nullopt;
  return FrequencyToPosition(LeadingNumber(text), kilo ? 1 : 0);
}

std::optional<int> ParseTypedQ(std::string_view typed, bool acceptComma) {
  std::string text(typed);
  if (IsRefusedFrequencyOrQ(text, acceptComma)) return std::nullopt;
  const double v = LeadingNumber(text);
  if (v > 128) text = "128";
  if (v <= 0.4) text = "0.4";
  const double q = LeadingNumber(text);
  // The ratio rule misses table entries that lie off its curve (1.3 would
  // read as 1.26): a Q typed as a table entry, as the panel shows it, selects
  // that entry.
  for (int position = 0; position <= kQPositionMax; ++position) {
    if (std::fabs(QTable[position] - q) < 0.005) return position;
  }
  return std::clamp(QToPosition(q), 0, kQPositionMax);
}

std::optional<int> ParseTypedGain(std::string_view typed) {
  std::string text = StripSuffixGroup(std::string(typed), kGainSuffixes);
  if (text.empty() || text == "-" || text == ".") return std::nullopt;
  if (!OnlyCharacters(text, "0123456789.,-")) return std::nullopt;
  if (std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
  if (std::count(text.begin(), text.end(), '-') > 1) return std::nullopt;
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    if (point + 1 == text.size()) return std::nullopt;
    text.resize(point + 2);  // one decimal, no rounding
  }
  const double v = std::clamp(LeadingNumber(text), -12.0, 12.0);
  return static_cast<int>(static_cast<float>(v * 10.0));
}

std::optional<int> ParseTypedHalfStepGain(std::string_view typed, bool acceptComma) {
  const std::string text = StripSuffixGroup(std::string(typed), kGainSuffixes);
  if (text.empty() || text == "-" || text == ".") return std::nullopt;
  if (!OnlyCharacters(text, acceptComma ? "0123456789.,-" : "0123456789.-")) return std::nullopt;
  if (std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
  if (std::count(text.begin(), text.end(), '-') > 1) return std::nullopt;
  if (text.back() == '.') return std::nullopt;
  const double v = std::clamp(LeadingNumber(text), -12.0, 12.0);
  return static_cast<int>(v * 2.0);
}

#include "device/value_conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "device/shared_constants.h"

namespace {

constexpr double kQTop = 128.0;
constexpr int kQTopIndex = 100;
// The main window's own Q ratio; the band panels use a slightly different one.
constexpr double kQRatio = 1.0596;
constexpr int kGainCentre = 120;
constexpr int kFreqCentreIndex = 170;
// Far beyond every code range, small enough for any int conversion.
constexpr double kSaturation = 1e6;

// Truncation toward zero that stays defined for infinities and NaN.
int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::trunc(std::clamp(v, -kSaturation, kSaturation)));
}

// First digit after the decimal point of |t| written to 15 significant digits.
int FirstDecimalDigit(double t) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::abs(t),
                                 std::chars_format::general, 15);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  if (text.find('e') != std::string_view::npos) return 0;  // below 1e-4
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos || dot + 1 >= text.size()) return 0;
  return text[dot + 1] - '0';
}

// "+1.5" / "-20.5" from a sign and a magnitude in tenths.
std::string FormatTenths(char sign, int tenths, bool withUnit) {
  std::string out(1, sign);
  out += std::to_string(tenths / 10);
  out += '.';
  out += static_cast<char>('0' + tenths % 10);
  if (withUnit) out += "dB";
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The typed text reduced to whole tenths of a dB, or nothing when it cannot
// be read. Mirrors the strips' rules: suffix, characters, one decimal, sign.
std::optional<int> TypedTenths(std::string_view typed) {
  std::string s(typed);
  for (std::string_view unit : {"dB", "DB", "db", "Db"}) {
    if (s.find(unit) != std::string::npos) s.erase(s.size() - 2);
  }
  if (s.empty() || s == "-" || s == ".") return std::nullopt;
  for (char c : s) {
    if (!IsDigit(c) && c != '.' && c != '-' && c != '+') return std::nullopt;
  }
  if (std::count(s.begin(), s.end(), '.') > 1 || std::count(s.begin(), s.end(), '-') > 1) {
    return std::nullopt;
  }
  const std::size_t dot = s.find('.');
  if (dot != std::string::npos) {
    if (dot + 1 >= s.size()) return std::nullopt;
    s.resize(dot + 2);  // one decimal, no rounding
  }

  const bool negative = s[0] == '-';
  const std::size_t first = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  long long whole = 0;
  int decimal = 0;
  int digits = 0;
  bool afterDot = false;
  for (std::size_t i = first; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.') {
      afterDot = true;
    } else if (IsDigit(c)) {
      ++digits;
      if (afterDot) {
        decimal = c - '0';
      } else {
        whole = std::min<long long>(whole * 10 + (c - '0'), 10'000'000);
      }
    } else {
      return std::nullopt;  // a sign that is not the first character
    }
  }
  if (digits == 0) return std::nullopt;

  long long tenths = whole * 10 + decimal;
  if (negative) tenths = -tenths;
  // Below -20 dB the strips step by 0.5 dB: the decimal moves toward zero.
  if (afterDot && tenths < -200) {
    const long long base = -(whole * 10);
    if (decimal <= 4) {
      tenths = base;
    } else {
      tenths = base - 5;
    }
  }
  if (tenths < -900) tenths = -600;
  if (tenths > 200) tenths = 120;
  return static_cast<int>(tenths);
}

}  // namespace

int QToIndex(double q) {
  const double t = std::log(kQTop / q) / std::log(kQRatio);
  int n = TruncToInt(t);
  if (std::abs(t) < kSaturation && FirstDecimalDigit(t) >= 5) ++n;
  return kQTopIndex - n;
}

int GainToIndex(double db) { return TruncToInt(db * 10.0) + kGainCentre; }

int FreqToIndex(double hz) {
  const double a = std::log(hz * 0.001) / std::log(FreqStep) + kFreqCentreIndex;
  const int n = TruncToInt(a);
  return (std::abs(a) < kSaturation && a - n > 0.5) ? n + 1 : n;
}

double IndexToFreq(int index) { return std::pow(FreqStep, index - kFreqCentreIndex) * 1000.0; }

double IndexToGain(int code) { return (code - kGainCentre) * 0.1; }

double FaderPositionToDb(int position) {
  if (position >= -200) return position * 0.1;
  return -((-position - 200) * 0.5 + 20.0);
}

int FaderPositionFromTenths(int tenths) {
  return tenths < -200 ? (tenths + 200) / 5 - 200 : tenths;
}

std::string GainReadout(int position, bool withUnit) {
  if (position >= 0) return FormatTenths('+', position, withUnit);
  const int m = -position;
  const int tenths = m > 200 ? (m - 200) * 5 + 200 : m;
  return FormatTenths('-', tenths, withUnit);
}

TypedGain ReadTypedGain(std::string_view text, int currentPosition, bool enterPressed) {
  const std::optional<int> tenths = TypedTenths(text);
  if (tenths) {
    const int p = FaderPositionFromTenths(*tenths);
    if (p != currentPosition) {
      const int position = std::clamp(p, kFaderMin, kFaderMax);
      return {true, position, GainReadout(position)};
    }
  }
  return {false, currentPosition, GainReadout(currentPosition, !enterPressed)};
}

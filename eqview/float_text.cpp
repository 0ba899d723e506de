/*
 * Turns a double into text for the plot's labels in one of five format kinds, independent of
 * locale. ToDecimal rounds the value to the requested significant digits as a digit string with an
 * exponent. ScientificText, PlainText and the fixed path of FormatFloat build the text from that,
 * and WithThousands adds separators for the number and currency kinds. FormatFloat handles NaN,
 * the infinities and zero before any rounding, because ToDecimal needs a finite non-zero value.
 */
#include "eqview/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// A finite non-zero value rounded to `precision` significant digits:
// value = 0.d1d2d3... x 10^(exponent + 1), i.e. d1.d2d3... x 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // exactly `precision` digits, first one non-zero
  int exponent = 0;
};

// Rounds half away from zero on the decimal expansion, as the classic
// formatter does (12345 to four digits is 1235, not 1234).
Decimal ToDecimal(double value, int precision) {
  char buffer[64];
  // Twenty decimals in scientific form give 21 significant digits, so with precision at most 18
  // the digit at index `precision`, which decides the rounding, always exists.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 20);
  const std::string text(buffer, result.ptr);
  Decimal d;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    d.negative = true;
    ++pos;
  }
  const std::size_t e = text.find('e');
  std::string all;
  for (std::size_t i = pos; i < e; ++i)
    if (text[i] != '.') all.push_back(text[i]);
  // The exponent follows the 'e': a text ending in "e-05" gives -5.
  d.exponent = std::atoi(text.c_str() + e + 1);
  const auto keep = static_cast<std::size_t>(precision);
  d.digits = all.substr(0, keep);
  // Example: 99.96 to three digits keeps "999" with '6' next; every kept 9 turns to 0, then a
  // leading 1 is inserted and one digit dropped, giving "100" with the exponent raised from 1 to
  // 2, i.e. 100.
  if (all[keep] >= '5') {
    std::size_t i = keep;
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    } else {
      ++d.digits[i - 1];
    }
  }
  return d;
}

// The texts here are built front to back with appends: prepending to a
// temporary string (operator+ with a literal on the left, insert at the
// front) makes GCC 12 warn of overlapping copies that cannot happen.
std::string Exponent(int exponent, bool forceSign, int minDigits) {
  // Example: exponent 5 with a forced sign and 4 minimum digits gives "E+0005"; -12 with 0 minimum
  // digits gives "E-12".
  const std::string number = std::to_string(std::abs(exponent));
  std::string text = "E";
  if (exponent < 0)
    text += '-';
  else if (forceSign)
    text += '+';
  if (static_cast<int>(number.size()) < minDigits)
    text.append(static_cast<std::size_t>(minDigits) - number.size(), '0');
  return text + number;
}

std::string ScientificText(const Decimal& d, bool stripZeros, bool forceSign, int minDigits) {
  std::string digits = d.digits;
  if (stripZeros)
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text = d.negative ? "-" : "";
  text += digits[0];
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  return text + Exponent(d.exponent, forceSign, minDigits);
}

std::string PlainText(const Decimal& d) {
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text = d.negative ? "-" : "";
  if (d.exponent >= 0) {
    const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
    // Examples: digits "12345" with exponent 2 give "123.45"; digits "12" with exponent 3 give
    // "1200", zeros padding the integer part; digits "25" with exponent -3 give "0.0025".
    if (digits.size() <= integerDigits) return text + digits + std::string(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
  }
  return text + "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + digits;
}

std::string WithThousands(const std::string& fixed) {
  // A leading minus stays out of the grouping, and a comma goes before each digit that has a
  // multiple of three digits after it up to the point. Example: "-1234567.89" gives
  // "-1,234,567.89".
  const std::size_t start = fixed[0] == '-' ? 1 : 0;
  std::size_t end = fixed.find('.');
  if (end == std::string::npos) end = fixed.size();
  std::string text = fixed.substr(0, start);
  for (std::size_t i = start; i < end; ++i) {
    if (i > start && (end - i) % 3 == 0) text += ',';
    text += fixed[i];
  }
  text.append(fixed, end);
  return text;
}

}  // namespace

std::string FormatFloat(double value, TStringFloatFormat format, int precision, int digits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  precision = std::clamp(precision, 1, 18);
  const bool fixedKind = format == TStringFloatFormat::sffFixed ||
                         format == TStringFloatFormat::sffNumber ||
                         format == TStringFloatFormat::sffCurrency;
  digits = std::clamp(digits, 0, fixedKind ? 18 : 4);

  // Zero has no first non-zero digit for ToDecimal, so each kind spells it out; with precision 5
  // and digits 4 the exponent kind gives "0.0000E+0000".
  if (value == 0.0) {
    switch (format) {
      case TStringFloatFormat::sffGeneral: return "0";
      case TStringFloatFormat::sffExponent:
        return ScientificText(Decimal{false, std::string(static_cast<std::size_t>(precision), '0'), 0},
                              false, true, digits);
      default: return digits > 0 ? "0." + std::string(static_cast<std::size_t>(digits), '0') : "0";
    }
  }

  const Decimal d = ToDecimal(value, precision);
  switch (format) {
    case TStringFloatFormat::sffGeneral:
      // Example: 123456 at precision 5 has six integer digits, so with digits 0 it becomes
      // "1.2346E5" instead of plain text; 0.000001 also goes to the scientific form.
      if (d.exponent + 1 <= precision && std::fabs(value) >= 0.00001) return PlainText(d);
      return ScientificText(d, true, false, digits);
    case TStringFloatFormat::sffExponent: return ScientificText(d, false, true, digits);
    default: break;
  }
  // A fixed-kind text would need more than `precision` integer digits, so the exponent kind is
  // used instead.
  if (d.exponent + 1 > precision) return ScientificText(d, false, true, digits);
  // Round to the significant digits first, then show the requested decimals.
  double rounded = 0.0;
  std::string scientific = d.negative ? "-" : "";
  scientific += d.digits[0];
  scientific += '.';
  scientific.append(d.digits, 1);
  scientific += 'e';
  scientific += std::to_string(d.exponent);
  // The rounded digits are parsed back into a double, and to_chars then prints it with exactly
  // `digits` decimals: 1234.5678 at precision 5 with 3 decimals gives "1234.600".
  std::from_chars(scientific.data(), scientific.data() + scientific.size(), rounded);
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, digits);
  std::string text(buffer, result.ptr);
  // A negative value that rounds to zero, such as -0.0004 with 2 decimals, loses its minus sign
  // and becomes "0.00".
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  if (format == TStringFloatFormat::sffFixed) return text;
  return WithThousands(text);
}

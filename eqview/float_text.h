// Float-to-text formatting of the plot's axis labels and read-out, in the five
// classic number-format kinds. Always "." as the decimal point and "," as the
// thousands separator, whatever the user's locale.
#pragma once
#include <string>

enum class TStringFloatFormat { sffGeneral, sffExponent, sffFixed, sffNumber, sffCurrency };

// precision: significant digits (1..18, clamped); digits: minimum exponent
// digits for the general and exponent kinds (0..4), decimals for the fixed,
// number and currency kinds (0..18). Non-finite values give "NAN", "INF" or
// "-INF".
//   sffGeneral  shortest text: plain when the integer part has at most
//               `precision` digits and |v| >= 0.00001, else "d.dddE-dd".
//   sffExponent "-d.ddddE+dddd" with `precision` mantissa digits.
//   sffFixed    "-ddd.dd" with `digits` decimals (exponent kind when the integer
//               part has more than `precision` digits).
//   sffNumber   as fixed, with thousands separators.
//   sffCurrency as number (no currency symbol: it would depend on the locale).
std::string FormatFloat(double value, TStringFloatFormat format, int precision, int digits);

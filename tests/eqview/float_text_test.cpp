/*
 * Checks FormatFloat against exact strings for its general, exponent, fixed and number kinds, for
 * non-finite values and out-of-range precision, and shows that a decimal-comma LC_NUMERIC does not
 * change its output.
 */
#include "eqview/float_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <numbers>

namespace {

// precision is the count of significant digits. digits is the minimum exponent width for the
// general and exponent kinds, and the count of decimals for the fixed and number kinds.
struct FormatCase {
  double value;
  TStringFloatFormat format;
  int precision;
  int digits;
  const char* expected;
};

constexpr auto G = TStringFloatFormat::sffGeneral;
constexpr auto E = TStringFloatFormat::sffExponent;
constexpr auto F = TStringFloatFormat::sffFixed;
constexpr auto N = TStringFloatFormat::sffNumber;

TEST(FormatFloat, WritesLabelValuesAndProbeTextsLikeTheClassicFormatter) {
  // General falls back to scientific once the integer part needs more digits than precision: 12345
  // at precision 4 becomes 1.235E0004, with the exponent padded to four digits.
  const FormatCase cases[] = {
      // The values the EQ windows' labels show: plain shortest decimals.
      {20, G, 4, 4, "20"},      {100, G, 4, 4, "100"},   {1, G, 4, 4, "1"},
      {10, G, 4, 4, "10"},      {18, G, 5, 4, "18"},     {-12, G, 5, 4, "-12"},
      {0, G, 5, 4, "0"},        {90, G, 5, 4, "90"},     {180, G, 5, 4, "180"},
      {-0.0, G, 5, 4, "0"},     {0.5, G, 4, 4, "0.5"},   {2.5, G, 4, 4, "2.5"},
      {0.001, G, 4, 4, "0.001"},
      // Scientific when the integer part is too long or the value too small.
      {12345, G, 4, 4, "1.235E0004"},
      {0.000001, G, 4, 0, "1E-6"},
      {std::numbers::pi * 1e-100, G, 5, 4, "3.1416E-0100"},
      {std::numbers::pi * 1e100, G, 5, 4, "3.1416E0100"},
      {std::numbers::pi * 1e4, G, 5, 4, "31416"},
      // The other kinds.
      {1234.5, E, 4, 2, "1.235E+03"},
      {-0.5, E, 3, 0, "-5.00E-1"},
      {3.14159, F, 4, 2, "3.14"},
      {-0.001, F, 4, 2, "0.00"},
      {1234567.891, N, 10, 2, "1,234,567.89"},
      {-1234.5, N, 6, 1, "-1,234.5"},
      {123456, F, 4, 2, "1.235E+05"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatFloat(c.value, c.format, c.precision, c.digits), c.expected)
        << c.value << " precision " << c.precision;
}

TEST(FormatFloat, NonFiniteValuesAndWildArgumentsStayReadable) {
  EXPECT_EQ(FormatFloat(std::nan(""), G, 4, 4), "NAN");
  EXPECT_EQ(FormatFloat(INFINITY, G, 4, 4), "INF");
  EXPECT_EQ(FormatFloat(-INFINITY, F, 4, 2), "-INF");
  EXPECT_EQ(FormatFloat(18, G, 0, -3), "2E1");     // precision clamped to 1
  EXPECT_EQ(FormatFloat(18, G, 99, 99), "18");     // precision clamped to 18
}

TEST(FormatFloat, IgnoresTheUserLocale) {
  // The name returned by setlocale is copied at once, because the next setlocale call may
  // overwrite it. The saved copy is used to restore the previous locale at the end.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
    GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(FormatFloat(2.5, G, 4, 4), "2.5");
  EXPECT_EQ(FormatFloat(1234.5, N, 6, 1), "1,234.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace

/*
 * Checks two pure formatting helpers for band text. One is the printf-style fixed-point formatter.
 * The other is the list of (offset, text) lines drawn beside a band, which depends on the band's
 * kind, level and frequency and on whether it is the selected band.
 */
#include "eqview/band_parameter_text.h"

#include <gtest/gtest.h>

namespace {

TEST(BandParameterText, PrintFixedPadsLikePrintfWithADot) {
  // Width counts the whole text, so a one-digit 6.0 gets one leading space, while 128.00 at width
  // 4 is not cut.
  EXPECT_EQ(PrintFixed(6, 4, 1), " 6.0");
  EXPECT_EQ(PrintFixed(-12.25, 4, 1), "-12.2");  // round half to even, as printf
  EXPECT_EQ(PrintFixed(1.0, 4, 2), "1.00");
  EXPECT_EQ(PrintFixed(19.69, 4, 1), "19.7");
  EXPECT_EQ(PrintFixed(128, 4, 2), "128.00");
}

// The Q passed in is always 2.0, so every expected Q line reads Q:2.00.
struct LinesCase {
  int kind;
  double level;
  double frequency;
  bool selected;
  std::vector<ParamLine> expected;
};

// A positive level puts the lines at offsets 20, 33 and 46, while zero or a cut uses -69, -56 and
// -43. A frequency-only kind takes -43 alone, and kinds 7 and 9 show nothing unless they are the
// selected band.
TEST(BandParameterText, LinesByKindSitAboveForCutsAndBelowForBoosts) {
  const LinesCase cases[] = {
      {0, 6, 1000, false, {{20, "Q:2.00"}, {33, "1.00KHz"}, {46, " 6.0dB"}}},
      {0, -6, 1000, false, {{-69, "Q:2.00"}, {-56, "1.00KHz"}, {-43, "-6.0dB"}}},
      {1, 0, 500, false, {{-69, "Q:2.00"}, {-56, "500.0Hz"}, {-43, " 0.0dB"}}},
      {3, 0, 50, false, {{-69, "Q:2.00"}, {-56, "50.0Hz"}}},
      {6, 3, 2500, false, {{20, "Q:2.00"}, {33, "2.50KHz"}}},
      {5, -1, 999.9, false, {{-43, "999.9Hz"}}},
      {10, 0, 80, false, {{-43, "80.0Hz"}}},
      {11, 0, 12000, false, {{-43, "12.00KHz"}}},
      {7, 0, 80, false, {}},
      {9, 0, 80, false, {}},
      // The selected band's text: every other kind above 2 has Q and frequency.
      {7, 0, 80, true, {{-69, "Q:2.00"}, {-56, "80.0Hz"}}},
      {10, 0, 80, true, {{-43, "80.0Hz"}}},
  };
  for (const LinesCase& c : cases)
    EXPECT_EQ(BandParameterLines(c.kind, c.level, c.frequency, 2.0, c.selected), c.expected)
        << "kind " << c.kind << " level " << c.level;
}

}  // namespace

/*
 * Checks the pure conversions behind the band panels. Text typed into a frequency, Q or gain edit
 * becomes a grid, table or tenths position, or is refused, and positions turn back into the fixed
 * texts the edits show. Round-trip loops walk every frequency index 0 to 300, gain code 0 to 240
 * and Q index 0 to 100 through each path and expect the same number back. Further tables pin down
 * how each setter rounds or truncates between grid points, and how NaN, infinities, zero and
 * negatives are clamped or refused, including the variants the sibling panels use.
 */
#include "eqview/band_value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "device/shared_constants.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A typed text, what it stores (nullopt: refused) and what the edit then shows.
struct TypedCase {
  const char* typed;
  std::optional<int> stored;
  const char* shown;  // for refused texts: not checked here (the stored value returns)
};

TEST(TypedFrequency, StoresTheGridIndexAndShowsItsFrequency) {
  // Positions here are grid indices from 0 to 300, with 1000 Hz at 170. Units are matched in any
  // case and removed before the number is read.
  const TypedCase cases[] = {
      {"2k", 200, "2.00KHz"},
      {"1kHz", 170, "1.00KHz"},
      {"1000Hz", 170, "1.00KHz"},
      {"1000", 170, "1.00KHz"},
      {"1.5KHZ", 188, "1.52KHz"},  // 187.55 on the grid: halves round up
      {"1.5k", 188, "1.52KHz"},
      {"100", 70, "99.2Hz"},
      {"100hz", 70, "99.2Hz"},
      {"20000", 300, "20.16KHz"},
      {"50000", 300, "20.16KHz"},   // clamped to the top of the grid
      {"19.69", 0, "19.7Hz"},
      {"5", 0, "19.7Hz"},           // clamped to the bottom
      {"0.0", 0, "19.7Hz"},         // zero: no logarithm reaches an integer
      {"00", 0, "19.7Hz"},
      {"1000,5", 170, "1.00KHz"},   // a comma ends the number
      {"0", std::nullopt, ""},
      {"12a", std::nullopt, ""},
      {"", std::nullopt, ""},
      {".", std::nullopt, ""},
      {"1.2.3", std::nullopt, ""},
      {"-100", std::nullopt, ""},
      {"1 k", std::nullopt, ""},
      {"kHz", std::nullopt, ""},    // nothing left once the units are gone
      {"1e3", std::nullopt, ""},
  };
  // Only an accepted text is checked for its display, which is the frequency of the stored index.
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto index = ParseTypedFrequency(c.typed);
    EXPECT_EQ(index, c.stored);
    if (index) {
      EXPECT_EQ(FrequencyText(PositionToFrequency(*index)), c.shown);
    }
  }
}

TEST(TypedQ, StoresTheTableIndexWithinItsRange) {
  // 200 clamps to the top entry. 1,7 stops at the comma, so only 1 is read, which lands on
  // position 16, shown as 1.00.
  const TypedCase cases[] = {
      {"200", 100, "128.00"}, {"128", 100, "128.00"}, {"0.1", 0, "0.40"},  {"0.4", 0, "0.40"},
      {"0.0", 0, "0.40"},     {"1.26", 20, "1.26"},   {"1.3", 21, "1.30"}, {"1.30", 21, "1.30"},
      {"1.7", 25, "1.70"},    {"1,7", 16, "1.00"},    {"10", 56, "10.10"},
      {"0", std::nullopt, ""}, {"", std::nullopt, ""}, {".", std::nullopt, ""},
      {"1..2", std::nullopt, ""}, {"-1", std::nullopt, ""}, {"q1", std::nullopt, ""},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto position = ParseTypedQ(c.typed);
    EXPECT_EQ(position, c.stored);
    if (position) {
      EXPECT_EQ(QText(QTable[*position]), c.shown);
    }
  }
}

TEST(TypedGain, StoresTenthsWithinPlusMinus12) {
  // The result is in tenths of a dB, clamped to plus or minus 120. A trailing minus, as in 1-, is
  // ignored, but a leading plus or a point with no digit after it is refused.
  const TypedCase cases[] = {
      {"3.47dB", 34, "3.4dB"},  // digits after the first decimal are dropped
      {"3.47", 34, "3.4dB"},
      {"-15", -120, "-12.0dB"},
      {"15db", 120, "12.0dB"},
      {"12", 120, "12.0dB"},
      {"-0.5", -5, "-0.5dB"},
      {"-0.05", 0, "0.0dB"},
      {"0", 0, "0.0dB"},
      {"2,5", 20, "2.0dB"},
      {"1-", 10, "1.0dB"},
      {"-.5", -5, "-0.5dB"},
      {"0.7", 7, "0.7dB"},
      {"-11.9DB", -119, "-11.9dB"},
      {"--1", std::nullopt, ""},
      {"3.", std::nullopt, ""},
      {"3.dB", std::nullopt, ""},
      {".", std::nullopt, ""},
      {"-", std::nullopt, ""},
      {"", std::nullopt, ""},
      {"1.2.3", std::nullopt, ""},
      {"+3", std::nullopt, ""},
      {"3x", std::nullopt, ""},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto position = ParseTypedGain(c.typed);
    EXPECT_EQ(position, c.stored);
    if (position) {
      EXPECT_EQ(GainText(*position * 0.1), c.shown);
    }
  }
}

TEST(BandValueRoundTrip, EveryFrequencyIndex) {
  // Each grid frequency must map back to its index in Hz and in kHz, with unit flag 1. It must
  // also map to its setter position, which is index minus 170, and survive being shown and parsed
  // again.
  for (int index = 0; index <= 300; ++index) {
    SCOPED_TRACE(index);
    const double hz = PositionToFrequency(index);
    EXPECT_EQ(FrequencyToPosition(hz, 0), index);
    EXPECT_EQ(FrequencyToPosition(hz / 1000, 1), index);
    EXPECT_EQ(FrequencySetterPosition(hz), index - 170);
    EXPECT_EQ(ParseTypedFrequency(FrequencyText(hz)), index);
  }
}

TEST(BandValueRoundTrip, EveryGainCode) {
  for (int code = 0; code <= 240; ++code) {
    SCOPED_TRACE(code);
    // Codes 0 to 240 give -12.0 to +12.0 dB in tenths, and both gain setters and the typed text
    // must return code minus 120.
    const double db = (code - 120) * 0.1;  // as the windows compute it
    EXPECT_EQ(GainSetterPosition(db), code - 120);
    EXPECT_EQ(GainParamSetterPosition(db), code - 120);
    EXPECT_EQ(ParseTypedGain(GainText(db)), code - 120);
  }
}

TEST(BandValueRoundTrip, EveryQIndex) {
  for (int index = 0; index <= 100; ++index) {
    SCOPED_TRACE(index);
    // The Q setter treats its argument as a table position, so whole indices pass through
    // unchanged.
    EXPECT_EQ(QSetterPosition(index), index);
    EXPECT_EQ(ParseTypedQ(QText(QTable[index])), index);
    EXPECT_EQ(QToPosition(PositionToQ(index)), index);
  }
}

TEST(FrequencySetter, FractionBelowPoint6TruncatesAndFromPoint6RoundsAway) {
  // The frequency t grid steps away from 1000 Hz, which lets a case name a point between two grid
  // steps.
  auto atRatio = [](double t) { return 1000.0 * std::pow(FreqStep, t); };
  struct Case {
    double hz;
    int position;
  } cases[] = {
      {19.69, -170},          {20160, 130},          {1000, 0},
      {atRatio(10.55), 10},   {atRatio(10.6), 11},   {atRatio(-10.55), -10},
      {atRatio(-10.6), -11},  {atRatio(10.594), 10}, {atRatio(10.596), 11},
      {atRatio(0.4), 0},      {atRatio(-0.4), 0},    {atRatio(300), 130},
      {0, -170},              {-5, -170},            {kNan, -170},
      {kInf, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    EXPECT_EQ(FrequencySetterPosition(c.hz), c.position);
  }
}

TEST(GainSetters, TruncateOrRoundByTheirOwnRule) {
  // setter is GainSetterPosition and paramSetter is GainParamSetterPosition. nullopt means NaN is
  // refused.
  struct Case {
    double db;
    std::optional<int> setter, paramSetter;
  } cases[] = {
      {3.875, 38, 39},   {-3.875, -38, -38}, {-3.5, -35, -35}, {3.86, 38, 39},
      {3.85, 38, 38},    {20, 120, 120},     {-20, -120, -120}, {kInf, 120, 120},
      {-kInf, -120, -120}, {kNan, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.db);
    EXPECT_EQ(GainSetterPosition(c.db), c.setter);
    EXPECT_EQ(GainParamSetterPosition(c.db), c.paramSetter);
  }
}

TEST(Conversions, EdgeValuesStayInRange) {
  // Frequencies that are zero, negative or NaN map to index 0, and infinity maps to 300.
  EXPECT_EQ(FrequencyToPosition(0, 0), 0);
  EXPECT_EQ(FrequencyToPosition(-3, 1), 0);
  EXPECT_EQ(FrequencyToPosition(kNan, 0), 0);
  EXPECT_EQ(FrequencyToPosition(kInf, 0), 300);
  EXPECT_NEAR(PositionToFrequency(0), 19.69, 0.005);
  EXPECT_DOUBLE_EQ(PositionToFrequency(170), 1000.0);
  EXPECT_NEAR(PositionToFrequency(300), 20158.74, 0.005);
  EXPECT_EQ(QToPosition(0), 0);
  EXPECT_EQ(QToPosition(-1), 0);
  EXPECT_EQ(QToPosition(kNan), 0);
  EXPECT_EQ(QToPosition(0.4), 0);
  EXPECT_EQ(QToPosition(128), 100);
  EXPECT_GT(QToPosition(200), 100);  // callers clamp
  EXPECT_GT(QToPosition(kInf), 100);
  // Unlike QToPosition, QSetterPosition clamps to 0 to 100, truncates 20.9 to 20 and refuses NaN.
  EXPECT_EQ(QSetterPosition(150), 100);
  EXPECT_EQ(QSetterPosition(-3), 0);
  EXPECT_EQ(QSetterPosition(20.9), 20);
  EXPECT_EQ(QSetterPosition(kNan), std::nullopt);
  EXPECT_DOUBLE_EQ(PositionToQ(0), 0.4);
  EXPECT_DOUBLE_EQ(PositionToQ(100), 128.0);
}

TEST(DisplayTexts, UseTheFixedFormatsWithAPoint) {
  EXPECT_EQ(FrequencyText(1000), "1.00KHz");
  EXPECT_EQ(FrequencyText(20158.74), "20.16KHz");
  EXPECT_EQ(FrequencyText(19.69), "19.7Hz");
  EXPECT_EQ(FrequencyText(125), "125.0Hz");
  EXPECT_EQ(FrequencyText(5), " 5.0Hz");  // width 4
  EXPECT_EQ(QText(0.4), "0.40");
  EXPECT_EQ(QText(128), "128.00");
  EXPECT_EQ(GainText(0), "0.0dB");
  EXPECT_EQ(GainText(-12), "-12.0dB");
  EXPECT_EQ(GainText(3.875), "3.9dB");
  EXPECT_EQ(GainText(-3.875), "-3.9dB");
  EXPECT_EQ(FormatFixed(0.125, 2), "0.12");  // ties to even, as printf
  EXPECT_EQ(FormatFixed(2.5, 0, 3), "  2");
  // LeadingNumber reads the number at the start of a text and returns 0 when there is none.
  EXPECT_DOUBLE_EQ(LeadingNumber("12.5abc"), 12.5);
  EXPECT_DOUBLE_EQ(LeadingNumber("-.5"), -0.5);
  EXPECT_DOUBLE_EQ(LeadingNumber("5."), 5.0);
  EXPECT_DOUBLE_EQ(LeadingNumber("abc"), 0.0);
  EXPECT_DOUBLE_EQ(LeadingNumber("-"), 0.0);
}

}  // namespace

namespace {

// The sibling panels' setter rules give every grid value back unchanged, as
// the band store's do.
TEST(SiblingPanelRules, GridValuesComeBackUnchanged) {
  // Every grid frequency, in double or float, must give index minus 170 through both sibling
  // frequency rules.
  for (int index = 0; index <= 300; ++index) {
    SCOPED_TRACE(index);
    const double hz = PositionToFrequency(index);
    EXPECT_EQ(FrequencySetterPositionThreeDigits(hz), index - 170);
    EXPECT_EQ(FrequencySetterPositionFifteenDigits(hz), index - 170);
    EXPECT_EQ(FrequencySetterPositionThreeDigits(static_cast<float>(hz)), index - 170);
  }
  for (int code = 0; code <= 240; ++code) {
    SCOPED_TRACE(code);
    // The symmetric gain rule returns each tenths code unchanged.
    EXPECT_EQ(GainParamSetterPositionSymmetric((code - 120) * 0.1), code - 120);
  }
  // Half-step gains run from -12 to +12 dB in 0.5 dB steps, positions -24 to 24. The shortest text
  // must parse back to the same step.
  for (int step = -24; step <= 24; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(HalfStepGainPosition(step * 0.5), step);
    EXPECT_EQ(ParseTypedHalfStepGain(ShortestGainText(step * 0.5)), step);
  }
}

TEST(SiblingPanelRules, NonNumbersAndEdgesStayInRange) {
  // Both sibling frequency rules clamp non-numbers and bad values the same way the band store's
  // rule does.
  EXPECT_EQ(FrequencySetterPositionThreeDigits(kNan), -170);
  EXPECT_EQ(FrequencySetterPositionThreeDigits(0), -170);
  EXPECT_EQ(FrequencySetterPositionThreeDigits(-5), -170);
  EXPECT_EQ(FrequencySetterPositionThreeDigits(kInf), 130);
  EXPECT_EQ(FrequencySetterPositionFifteenDigits(kNan), -170);
  EXPECT_EQ(FrequencySetterPositionFifteenDigits(kInf), 130);
  // A step count of 0.596 rounds to 0.60, whose first decimal moves it.
  EXPECT_EQ(FrequencySetterPositionThreeDigits(1000.0 * std::pow(FreqStep, 0.596)), 1);
  // The fifteen-digit rule keeps 0.596 below 0.6, so it stays at 0.
  EXPECT_EQ(FrequencySetterPositionFifteenDigits(1000.0 * std::pow(FreqStep, 0.596)), 0);
  // -169.6 steps is still clamped to the bottom, -170.
  EXPECT_EQ(FrequencySetterPositionThreeDigits(1000.0 * std::pow(FreqStep, -169.6)), -170);
  EXPECT_EQ(GainParamSetterPositionSymmetric(kNan), std::nullopt);
  EXPECT_EQ(GainParamSetterPositionSymmetric(-kInf), -120);
  EXPECT_EQ(HalfStepGainPosition(kNan), std::nullopt);
  EXPECT_EQ(HalfStepGainPosition(kInf), 24);
  // Negative zero is shown without a sign, and a computed -11.5 gives the same text as the
  // literal.
  EXPECT_EQ(ShortestGainText(-0.0), "0dB");
  EXPECT_EQ(ShortestGainText(-11.5), "-11.5dB");
  EXPECT_EQ(ShortestGainText(-115 * 0.1), "-11.5dB");
  // A single-precision value is shown by its shortest float text, 3.47, not by its widened double
  // digits.
  EXPECT_EQ(ShortestSingleGainText(3.47f), "3.47dB");
  EXPECT_EQ(ShortestSingleGainText(-0.0f), "0dB");
}

}  // namespace

/*
 * These tests pin the conversions between parameter values and their integer codes: Q to a table
 * index, frequency to a logarithmic grid index and back, gain in dB to codes, fader codes to
 * positions and decibels, and gain positions to readout text and back. Round-trip loops over every
 * table entry, grid point and code check that each conversion undoes its pair. A parameterised
 * table, whose test names come from each row's content, fixes how ReadTypedGain accepts, clamps or
 * refuses typed text and what text it returns. A final loop checks that every readout, with or
 * without its unit, reads back to its own position.
 */
#include "device/value_conversions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "device/shared_constants.h"

namespace {

// QTable has 101 entries, indices 0 to 100; 128 maps to the top index and 0.4 to the bottom, and
// each table value must map back to its own index.
TEST(QToIndex, EndsAndEveryTableEntry) {
  EXPECT_EQ(QToIndex(128.0), 100);
  EXPECT_EQ(QToIndex(0.4), 0);
  for (int n = 0; n <= 100; ++n) EXPECT_EQ(QToIndex(QTable[n]), n) << "Q " << QTable[n];
  // Values past either end give indices outside 0..100, so any caller that indexes QTable must
  // clamp first.
  EXPECT_GT(QToIndex(200.0), 100);  // not clamped
  EXPECT_LT(QToIndex(0.3), 0);
}

TEST(FreqToIndex, GridPointsAndRounding) {
  const struct {
    double hz;
    int index;
  } cases[] = {{1000.0, 170}, {20.0, 1}, {19.5, 0}, {19.0, -1}, {20000.0, 300}, {22000.0, 304}};
  for (const auto& c : cases) EXPECT_EQ(FreqToIndex(c.hz), c.index) << c.hz << " Hz";
  for (int n = 0; n <= 300; ++n) EXPECT_EQ(FreqToIndex(IndexToFreq(n)), n) << "index " << n;
  // Just below and above the midpoint of two grid points.
  const double mid = 1000.0 * std::sqrt(FreqStep);
  EXPECT_EQ(FreqToIndex(mid * 0.999999), 170);
  EXPECT_EQ(FreqToIndex(mid * 1.000001), 171);
}

TEST(IndexToFreq, KnownPoints) {
  EXPECT_NEAR(IndexToFreq(0), 19.686, 0.001);
  EXPECT_DOUBLE_EQ(IndexToFreq(170), 1000.0);
  EXPECT_NEAR(IndexToFreq(200), 2000.0, 1e-9);
  EXPECT_NEAR(IndexToFreq(300), 20158.737, 0.001);
}

TEST(GainToIndex, TruncatesTowardZeroAndRoundTrips) {
  const struct {
    double db;
    int code;
  } cases[] = {{12.0, 240}, {-12.0, 0}, {2.35, 143}, {-2.35, 97}, {-0.05, 120}, {0.0, 120}};
  for (const auto& c : cases) EXPECT_EQ(GainToIndex(c.db), c.code) << c.db << " dB";
  for (int n = 0; n <= 240; ++n) EXPECT_EQ(GainToIndex(IndexToGain(n)), n) << "code " << n;
  EXPECT_DOUBLE_EQ(IndexToGain(120), 0.0);
  EXPECT_DOUBLE_EQ(IndexToGain(0), -12.0);
}

// Values that have no logarithm must still give a defined integer.
TEST(Conversions, NonFiniteInputsStayDefined) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {0.0, -5.0, nan, std::numeric_limits<double>::infinity()}) {
    (void)FreqToIndex(v);
    (void)QToIndex(v);
    (void)GainToIndex(v);
  }
  // Zero has no logarithm, so these results are large negative indices rather than undefined
  // values, and a NaN gain falls to the 0 dB code.
  EXPECT_LT(FreqToIndex(0.0), -1000);
  EXPECT_LT(QToIndex(0.0), -1000);
  EXPECT_EQ(GainToIndex(nan), 120);
}

TEST(FaderScale, CodesPositionsAndDecibels) {
  const struct {
    int code;
    double db;
  } cases[] = {{0, -60.0}, {79, -20.5}, {80, -20.0}, {279, -0.1}, {280, 0.0}, {400, 12.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CodeFromFaderPosition(FaderPositionFromCode(c.code)), c.code);
    EXPECT_NEAR(FaderPositionToDb(FaderPositionFromCode(c.code)), c.db, 1e-9) << c.code;
  }
}

TEST(GainReadout, Edges) {
  const struct {
    int position;
    const char* text;
  } cases[] = {{0, "+0.0dB"},    {5, "+0.5dB"},     {120, "+12.0dB"}, {-1, "-0.1dB"},
               {-199, "-19.9dB"}, {-200, "-20.0dB"}, {-201, "-20.5dB"}, {-280, "-60.0dB"}};
  for (const auto& c : cases) EXPECT_EQ(GainReadout(c.position), c.text) << c.position;
  // Passing false drops the "dB" unit and keeps the sign and the single decimal.
  EXPECT_EQ(GainReadout(-201, false), "-20.5");
  EXPECT_EQ(GainReadout(35, false), "+3.5");
}

// A table row holds the typed text, the fader position it is typed over, whether Enter was
// pressed, and the expected acceptance, position and returned text.
struct TypedCase {
  const char* text;
  int current;
  bool enter;
  bool accepted;
  int position;
  const char* shown;
};

// gtest prints a failing parameter with this overload; without it the struct would be shown only
// as raw bytes.
void PrintTo(const TypedCase& c, std::ostream* out) {
  *out << '"' << c.text << "\" at " << c.current << (c.enter ? " with Enter" : "");
}

class ReadTypedGainTable : public testing::TestWithParam<TypedCase> {};

// A name from the case's content, not its row number, so it stays the same
// when rows are added: "3.5dB" typed over position 0 with Enter becomes
// "3Dot5dB_At0_Enter".
std::string TypedCaseName(const testing::TestParamInfo<TypedCase>& info) {
  const TypedCase& c = info.param;
  std::string name;
  for (const char ch : std::string_view(c.text)) {
    // gtest accepts only letters, digits and underscores in parameter names, so every other
    // character is spelled out in words, and each row must differ in text, position or Enter so
    // that no two rows get the same name.
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    else if (ch == '-') name += "Minus";
    else if (ch == '+') name += "Plus";
    else if (ch == '.') name += "Dot";
    else if (ch == ',') name += "Comma";
    else if (ch == ' ') name += "Blank";
    else name += "X";
  }
  if (name.empty()) name = "Empty";
  name += "_At";
  // A negative position is spelled "Minus" followed by its magnitude, so -280 becomes
  // "_AtMinus280".
  name += c.current < 0 ? "Minus" + std::to_string(-c.current) : std::to_string(c.current);
  if (c.enter) name += "_Enter";
  return name;
}

TEST_P(ReadTypedGainTable, Reads) {
  const TypedCase& c = GetParam();
  // A typed value is accepted only when it moves the fader, and the returned text is what the
  // field should show afterwards.
  const TypedGain result = ReadTypedGain(c.text, c.current, c.enter);
  EXPECT_EQ(result.accepted, c.accepted);
  EXPECT_EQ(result.position, c.position);
  EXPECT_EQ(result.text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTypedGainTable,
    testing::Values(
        TypedCase{"3.5", 0, false, true, 35, "+3.5dB"},
        TypedCase{"3.5dB", 0, true, true, 35, "+3.5dB"},
        TypedCase{"3.5Db", 0, false, true, 35, "+3.5dB"},
        TypedCase{"-6db", 0, false, true, -60, "-6.0dB"},
        TypedCase{"+4", 0, false, true, 40, "+4.0dB"},
        TypedCase{".5", 0, false, true, 5, "+0.5dB"},
        TypedCase{"-0", 10, false, true, 0, "+0.0dB"},
        TypedCase{"3.57", 0, false, true, 35, "+3.5dB"},   // one decimal, no rounding
        TypedCase{"2.37", 0, false, true, 23, "+2.3dB"},
        TypedCase{"+12.0", 0, true, true, 120, "+12.0dB"},
        // Every spelling of the unit is stripped; a blank before it is not.
        TypedCase{"-3dB", 0, false, true, -30, "-3.0dB"},
        TypedCase{"-3DB", 0, false, true, -30, "-3.0dB"},
        TypedCase{"-3db", 0, false, true, -30, "-3.0dB"},
        TypedCase{"-3Db", 0, true, true, -30, "-3.0dB"},
        TypedCase{"-19.9", 0, false, true, -199, "-19.9dB"},
        // Below -20 dB the decimal moves toward zero onto the 0.5 dB grid.
        TypedCase{"-20.3", 0, false, true, -200, "-20.0dB"},
        TypedCase{"-25.3", 0, false, true, -210, "-25.0dB"},
        TypedCase{"-25.5", 0, false, true, -211, "-25.5dB"},
        TypedCase{"-25.7", 0, false, true, -211, "-25.5dB"},
        TypedCase{"-20.7", 0, false, true, -201, "-20.5dB"},
        TypedCase{"-20.0", 0, false, true, -200, "-20.0dB"},
        TypedCase{"-60", 0, false, true, -280, "-60.0dB"},
        // Out of range: the fader holds its ends; far beyond, the text is replaced.
        TypedCase{"-70", 0, false, true, -280, "-60.0dB"},
        TypedCase{"-75", 0, false, true, -280, "-60.0dB"},
        TypedCase{"-95", 0, false, true, -280, "-60.0dB"},
        // Already at the end: the fader holds it, the readout still comes back.
        TypedCase{"-75", -280, true, true, -280, "-60.0dB"},
        TypedCase{"15", 0, false, true, 120, "+12.0dB"},
        TypedCase{"25", 0, false, true, 120, "+12.0dB"},
        TypedCase{"99999999999999999999", 0, false, true, 120, "+12.0dB"},
        // The current position again: nothing moves, the readout comes back.
        TypedCase{"3.0", 30, false, false, 30, "+3.0dB"},
        TypedCase{"3", 30, true, false, 30, "+3.0"},
        // Unreadable texts: the last value comes back, without the unit on Enter.
        TypedCase{"", 30, false, false, 30, "+3.0dB"},
        TypedCase{"-", 30, false, false, 30, "+3.0dB"},
        TypedCase{".", 30, false, false, 30, "+3.0dB"},
        TypedCase{"dB", 30, false, false, 30, "+3.0dB"},
        TypedCase{"3.", -201, true, false, -201, "-20.5"},
        TypedCase{"5.", 30, false, false, 30, "+3.0dB"},
        TypedCase{"+", 30, false, false, 30, "+3.0dB"},
        TypedCase{"5-", 30, true, false, 30, "+3.0"},
        TypedCase{"--5", 30, false, false, 30, "+3.0dB"},
        TypedCase{"12a", 30, false, false, 30, "+3.0dB"},
        TypedCase{"1.2.3", 30, false, false, 30, "+3.0dB"},
        TypedCase{"--3", 30, false, false, 30, "+3.0dB"},
        TypedCase{"3-", 30, false, false, 30, "+3.0dB"},
        TypedCase{"+-3", 30, false, false, 30, "+3.0dB"},
        TypedCase{"1+2", 30, false, false, 30, "+3.0dB"},
        TypedCase{"3 dB", 30, false, false, 30, "+3.0dB"},
        TypedCase{"abc", 30, true, false, 30, "+3.0"},
        TypedCase{"3,5", 30, false, false, 30, "+3.0dB"}),
    TypedCaseName);

// Every readout, with or without its unit, reads back to its own position.
TEST(ReadTypedGain, EveryReadoutReadsBackExactly) {
  // The position passed as current always differs from p, so a readout is never refused for
  // matching the position it is typed over.
  for (int p = kFaderMin; p <= kFaderMax; ++p) {
    const int elsewhere = p == 0 ? 1 : 0;
    for (bool withUnit : {true, false}) {
      const TypedGain result = ReadTypedGain(GainReadout(p, withUnit), elsewhere, false);
      EXPECT_TRUE(result.accepted) << p;
      EXPECT_EQ(result.position, p) << GainReadout(p, withUnit);
    }
  }
}

}  // namespace

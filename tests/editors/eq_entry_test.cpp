// What the EQ windows' value edits accept and show: typed band frequency,
// gain and Q (the crossover frequency edits read frequencies the same way),
// the texts they write, and that every text they write reads back as the
// code it was written for.
#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "device/shared_constants.h"
#include "device/value_conversions.h"
#include "editors/eq/eq_entry.h"

namespace {

struct Typed {
  std::vector<std::string> texts;
  std::optional<int> code;  // nothing: refused, the edit shows the stored value
};

const std::string kHuge = "1" + std::string(400, '0');

TEST(EqEntry, TypedFrequenciesSnapToTheGridOrAreRefused) {
  const std::vector<Typed> cases = {
      {{"19.7", "10", "5.", "0.5", "5,000", "1,000", "0.0001"}, 0},
      {{"20.16K", "20160", "20000", "25k", kHuge, kHuge + "k"}, 300},
      {{"999.9", "990", "999", "1000", "1k", "1K", "1kHz", "1KHZ", "1Khz", "1khZ", "1,5k"}, 170},
      {{"985"}, 169},
      {{"1011.6"}, 170},  // the halfway point to 171 lies at 1011.62 Hz
      {{"1011.7"}, 171},
      {{"1.5kHz", "1.5KHZ", "1.5k"}, 188},
      {{"2.5kHz"}, 210},
      {{"440"}, 134},
      {{"100Hz", "100"}, 70},
      {{".5k"}, 140},
      // Refused: nothing, units alone, zero in any spelling, foreign
      // characters (a blank, a sign, letters left by a unit cut from the end).
      {{"", ".", "Hz", "k", "kHz", "0", "0.0", "00", "0k", ",", "0,5", "1.2.3", "1 k", "-100",
        "+100", "Hz100", "5Hz1", "abc", "1e3"},
       std::nullopt},
  };
  for (const Typed& c : cases)
    for (const std::string& text : c.texts) EXPECT_EQ(ReadTypedFrequency(text), c.code) << text;
}

TEST(EqEntry, TypedGainsKeepOneDecimalWithinTwelveDecibels) {
  const std::vector<Typed> cases = {
      {{"3.25", "+3.25dB", "3.29", "3.2"}, 32},  // truncated, not rounded
      {{"-3.29", "-3.2"}, -32},
      {{"-3DB", "-3Db", "-3dB", "-3db"}, -30},
      {{"15", "12.5", "12.09", "12", kHuge}, 120},
      {{"-20", "-12.5", "-12.05", "-" + kHuge}, -120},
      {{"6db", "6DB"}, 60},
      {{".5"}, 5},
      {{"-.5"}, -5},
      {{"3,75", "3-2"}, 30},  // a comma or a second sign ends the number
      {{"5-", "5,"}, 50},
      {{"+", "0", "-0", "-0.0", "+-3"}, 0},
      {{"", ".", "-", "3.", "--3", "1.2.3", "-20 dB", "3 dB", "abc", "dB", "1e1"}, std::nullopt},
  };
  for (const Typed& c : cases)
    for (const std::string& text : c.texts) EXPECT_EQ(ReadTypedGain(text), c.code) << text;
}

TEST(EqEntry, TypedQsTakeTheNearestTableEntryOnTheRatioScale) {
  const std::vector<Typed> cases = {
      {{"0.3", "0.1", "0.4"}, 0},
      {{"0.41"}, 1},
      {{"0.7", "0.71"}, 10},
      {{"0.72"}, 11},
      {{"1", "1,5"}, 16},
      {{"1.25"}, 20},
      {{"1.7"}, 25},
      {{"5"}, 44},
      {{"10"}, 56},
      {{"100"}, 96},
      {{"125", "200", "128", kHuge}, 100},
      {{"", ".", "0", "0.0", "00", ",", "1.2.3", "-1", "1k", "3 "}, std::nullopt},
  };
  for (const Typed& c : cases)
    for (const std::string& text : c.texts) EXPECT_EQ(ReadTypedQ(text), c.code) << text;
}

// A Q typed beyond the table takes the table's end: just above 128 the ratio
// rule alone rounds to entry 99 (121), so 133 gave a lower Q than 130. Every
// table value, as written with all its digits, takes its own entry.
TEST(EqEntry, TypedQsBeyondTheTableTakeItsEnds) {
  const std::vector<Typed> cases = {
      {{"128", "129", "130", "132", "133", "134", "135", "136", "200", "1000000"}, 100},
      {{"0.4", "0.39", "0.3"}, 0},
  };
  for (const Typed& c : cases)
    for (const std::string& text : c.texts) EXPECT_EQ(ReadTypedQ(text), c.code) << text;
  for (int n = 0; n <= 100; ++n) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, QTable[n]).ptr;
    const std::string text(digits, end);
    EXPECT_EQ(ReadTypedQ(text), n) << text;
  }
}

TEST(EqEntry, EditTexts) {
  const struct {
    std::string shown;
    std::string expected;
  } cases[] = {
      {FrequencyEditText(IndexToFreq(0)), "19.7"},
      {FrequencyEditText(IndexToFreq(169)), "977.2"},
      {FrequencyEditText(IndexToFreq(170)), "1.00K"},
      {FrequencyEditText(IndexToFreq(188)), "1.52K"},
      {FrequencyEditText(IndexToFreq(300)), "20.16K"},
      {FrequencyEditText(IndexToFreq(134)), "435.3"},
      {SteppedFrequencyEditText(IndexToFreq(169)), " 977.2"},
      {SteppedFrequencyEditText(IndexToFreq(0)), " 19.7"},
      {SteppedFrequencyEditText(IndexToFreq(170)), "1.00K"},
      {GainEditText(0), "+0.0"},
      {GainEditText(32), "+3.2"},
      {GainEditText(-1), "-0.1"},
      {GainEditText(-120), "-12.0"},
      {GainEditText(120), "+12.0"},
      {QEditText(0), "0.40"},
      {QEditText(10), "0.71"},
      {QEditText(56), "10.10"},
      {QEditText(96), "102.00"},
      {QEditText(100), "128.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected);
}

// Committing the text an edit shows stores the same code again: for every
// frequency, gain and Q code. The step buttons' texts below 1 kHz carry a
// blank, which a commit refuses (the edit then shows the text without it).
TEST(EqEntry, EveryShownTextReadsBackAsItsCode) {
  for (int n = 0; n <= 300; ++n) {
    EXPECT_EQ(ReadTypedFrequency(FrequencyEditText(IndexToFreq(n))), n) << n;
    EXPECT_EQ(ReadTypedFrequency(SteppedFrequencyEditText(IndexToFreq(n))),
              n >= 170 ? std::optional<int>(n) : std::nullopt)
        << n;
  }
  for (int tenths = -120; tenths <= 120; ++tenths)
    EXPECT_EQ(ReadTypedGain(GainEditText(tenths)), tenths) << tenths;
  for (int q = 0; q <= 100; ++q) EXPECT_EQ(ReadTypedQ(QEditText(q)), q) << q;
}

TEST(EqEntry, LeadingNumbers) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1,5", 1.0}, {"-.5", -0.5}, {"+3.2x", 3.2}, {"+-3", 0.0}, {",", 0.0},
      {"", 0.0},    {"5.", 5.0},   {"007", 7.0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.text;
  EXPECT_EQ(ReadLeadingNumber(kHuge), std::numeric_limits<double>::infinity());
  EXPECT_GT(ReadLeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

}  // namespace

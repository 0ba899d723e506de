/*
 * Tests the delay text helpers with no window: reading a typed number and clamping it to the
 * unit's range, rounding to a step, formatting a code in each unit, and reading a shown text back
 * to its code. Each case table feeds a value-parameterized suite whose instances take their test
 * names from the case's `name` field. The locale test changes Qt's default locale and puts the
 * saved one back at its end, so the tests after it keep the earlier default.
 */
#include "editors/delay_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <string>

namespace {

constexpr DelayUnit kMs = DelayUnit::Milliseconds;
constexpr DelayUnit kM = DelayUnit::Metres;
constexpr DelayUnit kFt = DelayUnit::Feet;

// What the reader makes of a text: the number, or nullopt when refused.
struct ReaderCase {
  const char* name;
  const char16_t* text;
  DelayUnit unit;
  std::optional<double> number;
};

// A number no double can hold.
const std::u16string kHugeNumber = u"1" + std::u16string(400, u'0');

// Only one number read as a whole passes (a leading sign, digits and one
// point), after a "dB" in any letter case has cut two characters from the
// end; numbers above the unit's largest value become that value, negative
// ones 0.
const ReaderCase kReaderCases[] = {
    {"Whole", u"10", kMs, 10.0},
    {"Decimals", u"12.345", kM, 12.345},
    {"LeadingZeros", u"0050", kMs, 50.0},
    {"PointFirst", u".5", kMs, 0.5},
    {"PointLast", u"5.", kMs, 5.0},
    {"DbSuffix", u"12dB", kMs, 12.0},
    {"DbUpper", u"12DB", kFt, 12.0},
    {"DbLower", u"12db", kM, 12.0},
    {"DbMixed", u"12Db", kMs, 12.0},
    {"DbInFrontCutsTheEnd", u"dB12", kMs, std::nullopt},
    {"DbTwiceLeavesOne", u"12dBdB", kMs, std::nullopt},
    {"DbAlone", u"dB", kMs, std::nullopt},
    {"MsSuffix", u"12ms", kMs, std::nullopt},
    {"MetreSuffix", u"12m", kM, std::nullopt},
    {"Empty", u"", kMs, std::nullopt},
    {"LonePoint", u".", kMs, std::nullopt},
    {"TwoPoints", u"1.2.3", kMs, std::nullopt},
    {"NegativeIsZero", u"-3", kMs, 0.0},
    {"NegativeFractionIsZero", u"-.5", kFt, 0.0},
    {"NegativeDbIsZero", u"-12dB", kM, 0.0},
    {"Plus", u"+5", kMs, 5.0},
    {"LoneMinus", u"-", kMs, std::nullopt},
    {"LonePlus", u"+", kMs, std::nullopt},
    {"TwoMinus", u"--5", kMs, std::nullopt},
    {"TwoPlus", u"++5", kMs, std::nullopt},
    {"MinusInside", u"1-2", kMs, std::nullopt},
    {"MinusLast", u"5-", kMs, std::nullopt},
    {"Exponent", u"1e2", kMs, std::nullopt},
    {"Comma", u"0,5", kMs, std::nullopt},
    {"Blank", u"5 ", kMs, std::nullopt},
    {"FullwidthDigit", u"\uff15", kMs, std::nullopt},
    {"AboveMsLimit", u"681", kMs, 680.0},
    {"AboveMetreLimit", u"233.581", kM, 233.58},
    {"AboveFeetLimit", u"1000", kFt, 766.329},
    {"FarAboveLimit", u"99999999999999999999999", kMs, 680.0},
    {"BeyondADouble", kHugeNumber.c_str(), kMs, std::nullopt},
};

class DelayReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(DelayReaderTest, ReadsOnlyWholeNumbers) {
  const ReaderCase& c = GetParam();
  // `c.text` points into a case table or into `kHugeNumber`, both at namespace scope, so the
  // pointer is still valid when the test runs.
  const std::optional<double> number = ReadDelayNumber(QString::fromUtf16(c.text), c.unit);
  // An ASSERT rather than an EXPECT: when only one side holds a value, the test stops here, before
  // the next lines dereference an empty optional.
  ASSERT_EQ(number.has_value(), c.number.has_value());
  if (number) {
    EXPECT_DOUBLE_EQ(*number, *c.number);
  }
}

// Names such as "DbAlone" end up in the test names, so each must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, DelayReaderTest, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DelayReader, IgnoresTheLocale) {
  // A default-constructed QLocale copies the current default, which the last line of the test
  // restores.
  const QLocale before;
  // German writes a comma as its decimal separator, so accepting "1.5" and refusing "1,5" shows
  // that reading ignores the default locale.
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(ReadDelayNumber("1.5", kMs), 1.5);
  EXPECT_EQ(ReadDelayNumber("1,5", kMs), std::nullopt);
  // Input codes count 1/96 ms, so 1500 / 96 = 15.625 ms, still written with a point.
  EXPECT_EQ(DelayValueText(1500, kMs, kInputDelayScale), "15.625");
  QLocale::setDefault(before);
}

// Exact halves go down whether the integer below is even or odd (0.5 → 0 and 1.5 → 1), and
// anything above a half goes up. So 65279.9775 reaches 65280, the inputs' largest code.
TEST(DelaySteps, ExactHalvesRoundDownAndMoreRoundsUp) {
  EXPECT_EQ(NearestDelayStep(0.5), 0);
  EXPECT_EQ(NearestDelayStep(0.504), 1);
  EXPECT_EQ(NearestDelayStep(0.4992), 0);
  EXPECT_EQ(NearestDelayStep(1.5), 1);
  EXPECT_EQ(NearestDelayStep(17037.06), 17037);
  EXPECT_EQ(NearestDelayStep(65279.9775), 65280);
}

// What each side shows for a code: the output codes are samples at 48 kHz.
struct ShownCase {
  const char* name;
  DelayScale scale;
  int code;
  const char* ms;
  const char* metres;
  const char* feet;
};

// Worked example: 4259 samples / 48 = 88.729 ms. The same scaling, 10 ms to 3.435 m and 11.270 ft,
// gives 30.478 m and 99.994 ft.
const ShownCase kShownCases[] = {
    {"InputZero", kInputDelayScale, 0, "0.000", "0.000", "0.000"},
    {"InputOneStep", kInputDelayScale, 1, "0.010", "0.004", "0.012"},
    {"InputTenMs", kInputDelayScale, 960, "10.000", "3.435", "11.270"},
    {"InputMost", kInputDelayScale, 65280, "680.000", "233.580", "766.329"},
    {"OneSample", kOutputDelayScale, 1, "0.021", "0.007", "0.023"},
    {"SevenSamples", kOutputDelayScale, 7, "0.146", "0.050", "0.164"},
    {"TenMsOfSamples", kOutputDelayScale, 480, "10.000", "3.435", "11.270"},
    {"HundredFeetOfSamples", kOutputDelayScale, 4259, "88.729", "30.478", "99.994"},
    {"MostSamples", kOutputDelayScale, 32640, "680.000", "233.580", "766.329"},
};

class DelayShownTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(DelayShownTest, ShowsThreeDecimalsInEachUnit) {
  const ShownCase& c = GetParam();
  EXPECT_EQ(DelayValueText(c.code, kMs, c.scale), c.ms);
  EXPECT_EQ(DelayValueText(c.code, kM, c.scale), c.metres);
  EXPECT_EQ(DelayValueText(c.code, kFt, c.scale), c.feet);
}

INSTANTIATE_TEST_SUITE_P(Codes, DelayShownTest, ::testing::ValuesIn(kShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter on an unchanged edit must find the same code again, or it would send
// a change nobody made: every code's text reads back to that code.
TEST(DelayTexts, EveryShownTextReadsBackToItsCode) {
  for (const DelayScale scale : {kInputDelayScale, kOutputDelayScale}) {
    for (const DelayUnit unit : {kMs, kM, kFt}) {
      int mismatches = 0;
      // The loop is inclusive of `maxCode`, so it checks 65281 input codes and 32641 output codes
      // in each of the three units.
      for (int code = 0; code <= scale.maxCode; ++code) {
        const TypedDelay typed =
            ReadTypedDelay(DelayValueText(code, unit, scale), code, unit, scale);
        // A shown text that is accepted would be sent as a change, so it counts as a mismatch even
        // when it lands on the same code. The bools add as 0 or 1.
        mismatches += typed.accepted || typed.code != code;
      }
      // The step rate and the unit number identify which of the six scale and unit pairs failed.
      EXPECT_EQ(mismatches, 0) << scale.stepsPerMs << " steps per ms, unit "
                               << static_cast<int>(unit);
    }
  }
}

}  // namespace

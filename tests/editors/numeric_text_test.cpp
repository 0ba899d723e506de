#include "editors/numeric_text.h"

#include <gtest/gtest.h>

namespace {

struct NumericCase {
  const char* name;
  const char16_t* text;
  bool numeric;
};

// Only digits and points pass; the count and position of points are the
// caller's business, and any sign, space, comma or letter fails.
const NumericCase kCases[] = {
    {"Empty", u"", true},
    {"Digits", u"0050", true},
    {"OnePoint", u"12.5", true},
    {"LonePoint", u".", true},
    {"TwoPoints", u"1.2.3", true},
    {"PointAtEnds", u".5.", true},
    {"Minus", u"-5", false},
    {"Plus", u"+5", false},
    {"SpaceInside", u"5 0", false},
    {"TrailingSpace", u"5 ", false},
    {"Comma", u"0,5", false},
    {"UnitLetter", u"6dB", false},
    {"LetterAtEnd", u"12m", false},
    {"FullwidthDigit", u"\uff15", false},
    {"ArabicIndicDigit", u"\u0665", false},
};

class IsNumericTextTest : public ::testing::TestWithParam<NumericCase> {};

TEST_P(IsNumericTextTest, AcceptsDigitsAndPointsOnly) {
  const NumericCase& c = GetParam();
  EXPECT_EQ(IsNumericText(QString::fromUtf16(c.text)), c.numeric) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Texts, IsNumericTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

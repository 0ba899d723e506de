// The rule that ties a band's Q to its type, judged against the type the
// model still holds for the band.
#include <gtest/gtest.h>

#include <optional>

#include "device/shared_constants.h"
#include "editors/eq/eq_q_rule.h"

namespace {

// Type codes in list order, Peak 0 through AllPass2 6; the code 9 below is one none of them names.
enum { Peak, LowShelf, HighShelf, LowPass, HighPass, AllPass1, AllPass2 };
// The Q index a band gets when it changes into a peak or an all-pass, unless its Q already equals
// that entry.
constexpr int kFactoryQ = 25;  // Q 1.7

TEST(EqQRule, NewTypesStartAtTheirQAndShelvesAndPassesStayAtThreeAtMost) {
  const struct {
    const char* name;
    int stored, now;
    // The band's present Q as a ratio, not a table index.
    double q;
    // Nothing: the Q is left as it stands.
    std::optional<int> qIndex;
  } cases[] = {
      {"peak becomes a low shelf", Peak, LowShelf, 5.0, 10},
      {"peak becomes a high pass", Peak, HighPass, 1.7, 10},
      {"low pass becomes a high pass", LowPass, HighPass, 1.7, 10},
      {"a new shelf already at 0.71", Peak, HighShelf, 0.71, std::nullopt},
      {"a shelf above 3.0", LowShelf, LowShelf, 5.0, 35},
      {"a shelf at 3.0 exactly", LowShelf, LowShelf, 3.0, std::nullopt},
      {"a pass band below 3.0", LowPass, LowPass, 0.4, std::nullopt},
      {"low pass becomes a peak", LowPass, Peak, 0.71, kFactoryQ},
      {"allpass 1 becomes allpass 2", AllPass1, AllPass2, 0.71, kFactoryQ},
      {"low shelf becomes allpass 2", LowShelf, AllPass2, 3.0, kFactoryQ},
      {"a new peak already at its factory Q", HighPass, Peak, 1.7, std::nullopt},
      {"a peak keeps any Q", Peak, Peak, 128.0, std::nullopt},
      {"an all-pass keeps any Q", AllPass2, AllPass2, 0.4, std::nullopt},
      {"a type no list has", Peak, 9, 5.0, std::nullopt},
      {"from a type no list has to a shelf", 9, LowShelf, 1.7, 10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QRuleCorrection(c.stored, c.now, c.q, kFactoryQ), c.qIndex) << c.name;
}

TEST(EqQRule, AnyFactoryQServes) {
  EXPECT_EQ(QRuleCorrection(LowPass, Peak, 0.71, 40), 40);
  // The Q already equals entry 40's value, so no correction is due.
  EXPECT_EQ(QRuleCorrection(LowPass, Peak, QTable[40], 40), std::nullopt);
  // An index past the table's end comes back as 100, its last entry.
  EXPECT_EQ(QRuleCorrection(LowPass, Peak, 0.71, 500), 100);  // a table index from a file
}

}  // namespace

/*
 * Checks the fixed tables the device code shares: the Q table's ends and strict rise, each
 * Butterworth row against the closed form of its sections, the zero pattern of each Bessel row,
 * and the sizes and marker entries of the label, colour and crossover tables. The crossover check
 * ties each type name's prefix to a range of rows, so a name or row table that gets out of step
 * fails there.
 */
#include "device/shared_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(SharedConstants, QTableHoldsTheDefaultBandQAndTheShelfDefault) {
  EXPECT_EQ(QTable.size(), 101u);
  EXPECT_DOUBLE_EQ(QTable[0], 0.4);
  EXPECT_DOUBLE_EQ(QTable[10], 0.71);
  EXPECT_DOUBLE_EQ(QTable[10], ShelfPassQDefault);
  EXPECT_DOUBLE_EQ(QTable[25], 1.7);
  EXPECT_DOUBLE_EQ(QTable[100], 128.0);
  // Each entry must exceed the one before, so index order is Q order; the streamed index names the
  // first pair out of order.
  for (std::size_t i = 1; i < QTable.size(); ++i) EXPECT_LT(QTable[i - 1], QTable[i]) << i;
}

TEST(SharedConstants, ButterworthRowsMatchTheirClosedForm) {
  for (int order = 1; order <= 8; ++order) {
    const auto& row = ButterworthTable[order - 1];
    EXPECT_EQ(row[0], order % 2 == 1 ? 1.0f : 0.0f) << "order " << order;
    for (int k = 1; k <= 4; ++k) {
      // Section k of order n is 2 sin((2k-1)π/(2n)) while k ≤ n/2 and zero past that: for order 4,
      // k = 1 gives 2 sin(π/8) ≈ 0.7654, and columns 3 and 4 are 0.
      const double expected =
          k <= order / 2 ? 2 * std::sin((2 * k - 1) * std::numbers::pi / (2 * order)) : 0.0;
      // Order 3's section stands at 1.0, its 2 sin(pi/6); the rest to four decimals.
      EXPECT_NEAR(row[k], expected, 6e-5) << "order " << order << " column " << k;
    }
  }
}

TEST(SharedConstants, BesselRowsHaveOneFirstOrderSectionExactlyWhenOddOrder) {
  for (int order = 1; order <= 8; ++order) {
    const auto& row = BesselTable[order - 1];
    // Column 0 is non-zero only for odd orders and column 1 is always zero; sections sit at
    // columns 2, 4, 6, 8, so order 5 (two sections) has 2 and 4 set and 6 and 8 zero.
    EXPECT_EQ(row[0] != 0.0f, order % 2 == 1) << order;
    EXPECT_EQ(row[1], 0.0f);
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(row[2 + 2 * s] != 0.0f, s < order / 2) << "order " << order << " section " << s;
  }
  EXPECT_FLOAT_EQ(BesselTable[7][9], 0.2087f);
  EXPECT_FLOAT_EQ(BesselTable[2][0], 0.756f);
}

TEST(SharedConstants, TableSizesAndKeyEntries) {
  EXPECT_EQ(ProgramVersion, "V1.0");
  EXPECT_EQ(ProgramTitle, model::kProgramTitle);
  // Thirty steps of this ratio make one octave, since (2^(1/30))^30 = 2.
  EXPECT_DOUBLE_EQ(FreqStep, std::pow(2.0, 1.0 / 30.0));
  EXPECT_EQ(UnitSuffixes.size(), 31u);
  // Each group must start where the previous ones end and the counts must sum to 31, so the groups
  // cover the suffix list with no gap or overlap.
  int suffixes = 0;
  for (const auto& group : UnitSuffixGroups) {
    EXPECT_EQ(group.first, suffixes);
    suffixes += group.count;
  }
  EXPECT_EQ(suffixes, 31);
  EXPECT_EQ(RatioLabels[15], "Limit");
  EXPECT_DOUBLE_EQ(RatioValues[15], 20.1);
  EXPECT_EQ(CrossoverTypeNames[0], " Bypass");
  EXPECT_EQ(CrossoverTypeNames[20], "LK -48dB");
  // Every Linkwitz-Riley name maps to a Linkwitz-Riley row, Bessel to Bessel.
  for (std::size_t code = 0; code < CrossoverRowTable.size(); ++code) {
    const int row = CrossoverRowTable[code];
    const auto name = CrossoverTypeNames[code];
    // Names with none of the three prefixes, such as the bypass entry, are not checked:
    // Butterworth rows are 1–8, Bessel 9–16, Linkwitz-Riley from 17.
    if (name.starts_with("LK")) {
      EXPECT_GE(row, 17) << name;
    }
    if (name.starts_with("BL")) {
      EXPECT_TRUE(row >= 9 && row <= 16) << name;
    }
    if (name.starts_with("BW")) {
      EXPECT_TRUE(row >= 1 && row <= 8) << name;
    }
  }
  EXPECT_EQ(SineFreqLabels[17], "1KHz");
  EXPECT_EQ(SineFreqLabels[30], "20KHz");
  EXPECT_EQ(BlockColours[0], colour::Red);
  EXPECT_EQ(BlockColours[14], colour::Red);
  EXPECT_EQ(BlockColours[41], colour::Navy);
  EXPECT_EQ(SumColours[0], colour::Purple);
  EXPECT_EQ(SumColours[11], colour::Cream);
}

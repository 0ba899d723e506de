// The crossover curves of the EQ windows: every slope built from its
// prototype sections, checked where the prototypes are defined (at the
// corner frequency), the section slots both sides share, and the flat
// curves of a bypassed filter and of a type no list has.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "editors/eq/crossover_curve.h"
#include "eqview/filter_block.h"
#include "eqview/plot.h"

namespace {

constexpr double kCorner = 1000.0;

// The section's response at `hz`, from its designed coefficients.
std::complex<double> ResponseAt(const FilterBlock& block, double hz) {
  BiquadCoefficients c;
  EXPECT_TRUE(block.Design(c));
  const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * hz / 96000.0);
  return (c.b0 + c.b1 * z + c.b2 * z * z) / (c.a0 + c.a1 * z + c.a2 * z * z);
}

// The built curve's response at `hz`: its sections' in cascade, or the
// side's block itself when the type is drawn without sections.
std::complex<double> CascadeAt(const Plot& plot, int type, int sideBlock, double hz) {
  if (type == 1) return ResponseAt(*plot.Block(sideBlock), hz);  // first order, no sections
  std::complex<double> h = 1.0;
  for (int i = 0; i < kSectionCount; ++i) {
    const FilterBlock& s = *plot.Block(kFirstSectionBlock + i);
    if (s.Type != kFlat) h *= ResponseAt(s, hz);
  }
  return h;
}

double Db(std::complex<double> h) { return 20 * std::log10(std::abs(h)); }

bool IsLinkwitzRiley(int type) { return type == 5 || type == 10 || type == 15 || type == 20; }

TEST(CrossoverCurve, EverySlopeIsThreeOrSixDecibelsDownAtItsCorner) {
  Plot plot(nullptr);
  for (CrossoverSide side : {CrossoverSide::HighPass, CrossoverSide::LowPass}) {
    const int block = side == CrossoverSide::HighPass ? kHighPassBlock : kLowPassBlock;
    for (int type = 1; type <= 20; ++type) {
      DrawXoverCurve(plot, side, type, kCorner);
      const double expected = IsLinkwitzRiley(type) ? -6.0 : -3.0;
      EXPECT_NEAR(Db(CascadeAt(plot, type, block, kCorner)), expected, 0.05)
          << "type " << type << (side == CrossoverSide::HighPass ? " high-pass" : " low-pass");
      // An octave into the stop band the slope shows its order.
      const double stop = side == CrossoverSide::HighPass ? kCorner / 8 : kCorner * 8;
      EXPECT_LT(Db(CascadeAt(plot, type, block, stop)), -15.0) << type;
    }
  }
}

TEST(CrossoverCurve, PhaseAtTheCorner) {
  Plot plot(nullptr);
  DrawXoverCurve(plot, CrossoverSide::LowPass, 3, kCorner);  // BW -12dB
  EXPECT_NEAR(std::arg(CascadeAt(plot, 3, kLowPassBlock, kCorner)) * 180 / std::numbers::pi, -90.0,
              0.01);
  DrawXoverCurve(plot, CrossoverSide::LowPass, 10, kCorner);  // LK -24dB
  EXPECT_NEAR(std::abs(std::arg(CascadeAt(plot, 10, kLowPassBlock, kCorner))) * 180 / std::numbers::pi,
              180.0, 0.01);
}

TEST(CrossoverCurve, SectionsOfTheSlopesAndWhatTheSideBlockCarries) {
  struct Slot {
    int kind;
    float a, b;
  };
  const Slot flat{kFlat, 0, 0};
  const struct {
    CrossoverSide side;
    int type;
    Slot slots[5];
    Slot side_block;
  } cases[] = {
      {CrossoverSide::HighPass, 8,  // BW -24dB
       {flat, {15, 0.7654f, 0}, {15, 1.8478f, 0}, flat, flat},
       {15, 1.8478f, 0}},
      {CrossoverSide::LowPass, 7,  // BL -18dB
       {{11, 0.756f, 0}, {13, 0.9996f, 0.4772f}, flat, flat, flat},
       {13, 0.9996f, 0.4772f}},
      {CrossoverSide::LowPass, 19,  // BL -48dB
       {flat, {13, 1.1112f, 0.3126f}, {13, 0.9754f, 0.2979f}, {13, 0.7202f, 0.2621f},
        {13, 0.3728f, 0.2087f}},
       {13, 0.3728f, 0.2087f}},
      {CrossoverSide::HighPass, 15,  // LK -36dB
       {{14, 1.0f, 0}, {14, 1.0f, 0}, {15, 1.0f, 0}, {15, 1.0f, 0}, flat},
       {15, 1.0f, 0}},
      {CrossoverSide::LowPass, 20,  // LK -48dB
       {{12, 1.8478f, 0}, {12, 1.8478f, 0}, {12, 0.7654f, 0}, {12, 0.7654f, 0}, flat},
       {12, 0.7654f, 0}},
  };
  Plot plot(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    DrawXoverCurve(plot, c.side, c.type, 2000.0);
    for (int i = 0; i < kSectionCount; ++i) {
      const FilterBlock& s = *plot.Block(kFirstSectionBlock + i);
      EXPECT_EQ(s.Type, c.slots[i].kind) << "slot " << i;
      EXPECT_EQ(s.ProtoA, c.slots[i].a) << "slot " << i;
      EXPECT_EQ(s.ProtoB, c.slots[i].b) << "slot " << i;
      EXPECT_EQ(s.Frequency, s.Type == kFlat ? 1000.0 : 2000.0) << "slot " << i;
    }
    const FilterBlock& side = *plot.Block(c.side == CrossoverSide::HighPass ? kHighPassBlock : kLowPassBlock);
    EXPECT_EQ(side.Type, c.side_block.kind);
    EXPECT_EQ(side.ProtoA, c.side_block.a);
    EXPECT_EQ(side.ProtoB, c.side_block.b);
    EXPECT_EQ(side.Frequency, 2000.0);
    // The side's curve is the cascade: the sum of its slots, point by point.
    for (int p = 0; p < kResponsePoints; p += 97) {
      double sum = 0;
      for (int i = 0; i < kSectionCount; ++i) sum += plot.Block(kFirstSectionBlock + i)->Response[p];
      EXPECT_EQ(side.Response[p], sum) << p;
    }
  }
}

// The slots are shared by both sides: a low-pass built after a high-pass of
// more sections carries nothing of it, in either view.
TEST(CrossoverCurve, ALowPassAfterAHighPassKeepsNothingOfIt) {
  for (uint8_t mode : {0, 1}) {
    Plot plot(nullptr);
    plot.SetPhaseMode(mode);
    DrawXoverCurve(plot, CrossoverSide::HighPass, 18, 300.0);  // BW -48dB, four sections
    const auto highPass = plot.Block(kHighPassBlock)->Response;
    DrawXoverCurve(plot, CrossoverSide::LowPass, 5, 3000.0);  // LK -12dB
    FilterBlock single;
    single.PhaseMode = mode;
    single.SetCrossover(0, 3000.0, 0.05, kXoverLowPass1, 1.0f, 0);
    for (int i = 2; i < kSectionCount; ++i) EXPECT_EQ(plot.Block(kFirstSectionBlock + i)->Type, kFlat);
    for (int p = 0; p < kResponsePoints; ++p) {
      ASSERT_DOUBLE_EQ(plot.Block(kLowPassBlock)->Response[p], 2 * single.Response[p]) << p;
    }
    EXPECT_EQ(plot.Block(kHighPassBlock)->Response, highPass);  // the other side stays
  }
}

TEST(CrossoverCurve, BypassAndUnknownSlopesAreFlatAndLeaveTheSlotsAlone) {
  for (int type : {0, 21, 25, 255, -1}) {
    Plot plot(nullptr);
    for (int i = 0; i < kSectionCount; ++i)
      plot.Block(kFirstSectionBlock + i)->SetFilter(6.0, 500.0, 1.0, kPeaking);
    const auto slot = plot.Block(kFirstSectionBlock)->Response;
    plot.Block(kHighPassBlock)->SetFilter(6.0, 500.0, 1.0, kPeaking);
    DrawXoverCurve(plot, CrossoverSide::HighPass, type, 150.0);
    const FilterBlock& side = *plot.Block(kHighPassBlock);
    EXPECT_EQ(side.Type, kFlat) << type;
    EXPECT_EQ(side.Frequency, 150.0) << type;  // the marker stands at the corner
    for (double v : side.Response) ASSERT_EQ(v, 0.0) << type;
    EXPECT_EQ(plot.Block(kFirstSectionBlock)->Response, slot) << type;
  }
}

}  // namespace

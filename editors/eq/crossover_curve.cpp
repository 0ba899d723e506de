#include "editors/eq/crossover_curve.h"

#include <array>

#include "device/shared_constants.h"
#include "eqview/filter_block.h"
#include "eqview/plot.h"

namespace {

constexpr double kSectionGain = 0.0;
constexpr double kSectionQ = 0.05;  // crossover sections do not use Q
constexpr double kFlatFrequency = 1000.0;
constexpr int kFlatRow = 0;
constexpr int kButterworthFirstRow = 1;
constexpr int kBesselFirstRow = 9;
constexpr int kLinkwitzFirstRow = 17;
constexpr int kMarkerLowPass = 2;
constexpr int kMarkerHighPass = 3;

struct Section {
  int kind = kFlat;
  float a = 0;
  float b = 0;
  bool IsFlat() const { return kind == kFlat; }
};

struct SideKinds {
  int firstOrder;
  int butterworth2;
  int bessel2;
};

SideKinds KindsOf(CrossoverSide side) {
  if (side == CrossoverSide::HighPass) return {kXoverHighPass1, kXoverHighPass2, kXoverHighPass2Scaled};
  return {kXoverLowPass1, kXoverLowPass2, kXoverLowPass2Scaled};
}

// The sections of a drawing row from 2 to 20.
std::array<Section, kSectionCount> SectionsOfRow(int row, const SideKinds& k) {
  std::array<Section, kSectionCount> s{};
  if (row < kBesselFirstRow) {  // Butterworth of order `row`
    const auto& values = ButterworthTable[static_cast<std::size_t>(row - 1)];
    if (values[0] == 1.0f) s[0] = {k.firstOrder, 1.0f, 0};
    for (int i = 1; i < kSectionCount; ++i)
      if (values[static_cast<std::size_t>(i)] != 0) s[static_cast<std::size_t>(i)] = {k.butterworth2, values[static_cast<std::size_t>(i)], 0};
  } else if (row < kLinkwitzFirstRow) {  // Bessel of order row - 8
    const auto& values = BesselTable[static_cast<std::size_t>(row - kBesselFirstRow)];
    if (values[0] != 0) s[0] = {k.firstOrder, values[0], 0};
    for (int i = 1; i < kSectionCount; ++i) {
      const float a = values[static_cast<std::size_t>(2 * i)];
      if (a != 0) s[static_cast<std::size_t>(i)] = {k.bessel2, a, values[static_cast<std::size_t>(2 * i + 1)]};
    }
  } else {  // Linkwitz-Riley: each Butterworth section of half the order twice
    const auto& bw2 = ButterworthTable[1];
    const auto& bw3 = ButterworthTable[2];
    const auto& bw4 = ButterworthTable[3];
    // Rows 19 and 20 repeat the sections of Butterworth order 3 and 4; the
    // first-order section is always (1.0).
    switch (row) {
      case kLinkwitzFirstRow:  // order 2
        s[0] = s[1] = {k.firstOrder, 1.0f, 0};
        break;
      case kLinkwitzFirstRow + 1:  // order 4
        s[0] = s[1] = {k.butterworth2, bw2[1], 0};
        break;
      case kLinkwitzFirstRow + 2:  // order 6
        s[0] = s[1] = {k.firstOrder, 1.0f, 0};
        s[2] = s[3] = {k.butterworth2, bw3[1], 0};
        break;
      default:  // order 8
        s[0] = s[1] = {k.butterworth2, bw4[2], 0};
        s[2] = s[3] = {k.butterworth2, bw4[1], 0};
        break;
    }
  }
  return s;
}

}  // namespace

void DrawXoverCurve(Plot& plot, CrossoverSide side, int type, double frequency) {
  const SideKinds kinds = KindsOf(side);
  const bool high = side == CrossoverSide::HighPass;
  const int target = high ? kHighPassBlock : kLowPassBlock;
  FilterBlock& curve = *plot.Block(target);
  const int row = type >= 0 && type < static_cast<int>(CrossoverRowTable.size())
                      ? CrossoverRowTable[static_cast<std::size_t>(type)]
                      : kFlatRow;
  if (row == kFlatRow) {
    curve.SetCrossover(kSectionGain, frequency, kSectionQ, kFlat, 0, 0);
  } else if (row == kButterworthFirstRow) {
    curve.SetCrossover(kSectionGain, frequency, kSectionQ, kinds.firstOrder, 1.0f, 0);
  } else {
    const std::array<Section, kSectionCount> sections = SectionsOfRow(row, kinds);
    const Section* last = nullptr;
    for (int i = 0; i < kSectionCount; ++i) {
      const Section& s = sections[static_cast<std::size_t>(i)];
      FilterBlock& block = *plot.Block(kFirstSectionBlock + i);
      if (s.IsFlat()) {
        block.SetCrossover(kSectionGain, kFlatFrequency, kSectionQ, kFlat, 0, 0);
      } else {
        block.SetCrossover(kSectionGain, frequency, kSectionQ, s.kind, s.a, s.b);
        last = &s;
      }
    }
    // The side's block carries the frequency and the kind of its last
    // section for its marker and text; its points are the cascade's, the sum
    // of the sections (dB add in magnitude, angles add in phase).
    curve.ProtoA = last->a;
    curve.ProtoB = last->b;
    curve.Type = last->kind;
    curve.Frequency = frequency;
    curve.Gain = kSectionGain;
    curve.Q = kSectionQ;
    for (int p = 0; p < kResponsePoints; ++p) {
      double sum = 0;
      for (int i = 0; i < kSectionCount; ++i) sum += plot.Block(kFirstSectionBlock + i)->Response[static_cast<std::size_t>(p)];
      curve.Response[static_cast<std::size_t>(p)] = sum;
    }
  }
  plot.DrawBlock(target, 0.0f, high ? kMarkerHighPass : kMarkerLowPass);
}

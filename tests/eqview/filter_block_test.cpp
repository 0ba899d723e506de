// The response calculator against an independent reference: each section's
// analogue prototype evaluated in complex arithmetic at the frequency the
// bilinear transform maps the grid point to.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "device/shared_constants.h"
#include "eqview/filter_block.h"
#include "eqview/response_grid.h"

namespace {

using cd = std::complex<double>;
// Grid point i sits at 48000^(i/4096) Hz, so point 0 is 1 Hz and 2625 is about 1 kHz.
constexpr double kPi = std::numbers::pi;

double GridHz(int i) { return std::pow(48000.0, i / 4096.0); }
// Analogue frequency of a digital one under the bilinear transform at 96 kHz.
double Warped(double hz) { return std::tan(kPi * hz / 96000.0); }
// Magnitude in dB of the prototype's complex response.
double Db(cd h) { return 20.0 * std::log10(std::abs(h)); }
// Phase in tens of degrees, so ±180° becomes ±18, the same units the blocks' Response holds in
// PhaseMode 1.
double PhaseUnits(cd h) { return std::arg(h) * 180.0 / kPi / 10.0; }

// Difference of two phases (tens of degrees) reduced modulo `period`.
double PhaseDifference(double a, double b, double period) {
  double d = std::fmod(a - b, period);
  if (d > period / 2) d -= period;
  if (d < -period / 2) d += period;
  return d;
}

// One section to check: the settings passed to SetCrossover (p and r as its prototype values) and
// the analogue transfer function the curve must match.
struct ReferenceCase {
  const char* name;
  int type;
  double gain, f0, q;
  float p, r;
  // Prototype with s normalised to f0; `v` = 10^(|gain|/20).
  std::function<cd(cd s, double v, double q, double p, double r)> prototype;
  // The curve's phase is the prototype's modulo this many units (36 = the
  // principal value itself; 18 where the section is the prototype inverted).
  double phasePeriod = 36;
};

// Each prototype puts its corner at s = j. Example: the peak boost there is (v·j/q)/(j/q) = v, so
// it reads exactly the gain in dB, and the cut is its reciprocal. The shelves reach v at one end
// (s → 0 for low, s → ∞ for high) and 1 at the other.
std::vector<ReferenceCase> ReferenceCases() {
  auto peakBoost = [](cd s, double v, double q, double, double) {
    return (s * s + v * s / q + 1.0) / (s * s + s / q + 1.0);
  };
  auto peakCut = [](cd s, double v, double q, double, double) {
    return (s * s + s / q + 1.0) / (s * s + v * s / q + 1.0);
  };
  auto lowShelfBoost = [](cd s, double v, double q, double, double) {
    return (s * s + std::sqrt(v) * s / q + v) / (s * s + s / q + 1.0);
  };
  auto lowShelfCut = [](cd s, double v, double q, double, double) {
    return (s * s + s / q + 1.0) / (s * s + std::sqrt(v) * s / q + v);
  };
  auto highShelfBoost = [](cd s, double v, double q, double, double) {
    return (v * s * s + std::sqrt(v) * s / q + 1.0) / (s * s + s / q + 1.0);
  };
  auto highShelfCut = [](cd s, double v, double q, double, double) {
    return (s * s + s / q + 1.0) / (v * s * s + std::sqrt(v) * s / q + 1.0);
  };
  auto highPass2 = [](cd s, double, double q, double, double) {
    return s * s / (s * s + s / q + 1.0);
  };
  auto lowPass2 = [](cd s, double, double q, double, double) { return 1.0 / (s * s + s / q + 1.0); };
  // At s = j the denominator becomes j/q, so the band pass reads 2 (+6.02 dB) whatever its Q.
  auto bandPass2 = [](cd s, double, double q, double, double) {
    return 2.0 * (s / q) / (s * s + s / q + 1.0);
  };
  // Unit magnitude; only the phase moves, from 0 towards -180°.
  auto allPass1 = [](cd s, double, double, double, double) { return (1.0 - s) / (1.0 + s); };
  auto lowPass1 = [](cd s, double, double, double, double) { return 1.0 / (1.0 + s); };
  auto highPass1 = [](cd s, double, double, double, double) { return s / (1.0 + s); };
  auto flat = [](cd, double, double, double, double) { return cd(1.0); };
  // Crossover prototypes use p (and r) in place of q, which is why every crossover case passes q
  // as 0.05.
  auto xLow1 = [](cd s, double, double, double p, double) { return 1.0 / (p * s + 1.0); };
  auto xLow2 = [](cd s, double, double, double p, double) { return 1.0 / (s * s + p * s + 1.0); };
  auto xLow2r = [](cd s, double, double, double p, double r) {
    return 1.0 / (r * s * s + p * s + 1.0);
  };
  auto xHigh1 = [](cd s, double, double, double p, double) { return s / (s + p); };
  auto xHigh2 = [](cd s, double, double, double p, double) { return s * s / (s * s + p * s + 1.0); };
  auto xHigh2r = [](cd s, double, double, double p, double r) {
    return s * s / (s * s + p * s + r);
  };
  auto allPass2 = [](cd s, double, double q, double, double) {
    return (s * s - s / q + 1.0) / (s * s + s / q + 1.0);
  };
  // Pass, all-pass and crossover prototypes ignore v, so their gain is 0. The flat case passes
  // gain 5 yet must read 0 dB, so the flat type ignores gain.
  return {
      {"peak boost", kPeaking, 12, 1000, 2, 0, 0, peakBoost},
      {"peak boost narrow", kPeaking, 3.5, 150, 12, 0, 0, peakBoost},
      {"peak cut", kPeaking, -9, 4000, 0.7, 0, 0, peakCut},
      {"peak zero gain", kPeaking, 0, 700, 1.4, 0, 0, peakBoost},
      {"low shelf boost", kLowShelf, 6, 200, 0.71, 0, 0, lowShelfBoost},
      {"low shelf cut", kLowShelf, -10, 300, 1.0, 0, 0, lowShelfCut},
      {"high shelf boost", kHighShelf, 8, 6000, 0.71, 0, 0, highShelfBoost},
      {"high shelf cut", kHighShelf, -6, 5000, 2.0, 0, 0, highShelfCut},
      {"high pass 2", kHighPass2, 0, 1000, 0.7071, 0, 0, highPass2},
      {"high pass 2 high Q", kHighPass2, 0, 80, 3, 0, 0, highPass2},
      {"low pass 2", kLowPass2, 0, 1000, 0.7071, 0, 0, lowPass2},
      {"low pass 2 near top", kLowPass2, 0, 18000, 1.2, 0, 0, lowPass2},
      {"band pass", kBandPass2, 0, 2500, 1.0, 0, 0, bandPass2},
      {"all pass 1", kAllPass1, 0, 600, 0, 0, 0, allPass1},
      {"low pass 1", kLowPass1, 0, 1000, 0, 0, 0, lowPass1},
      // This first-order high-pass is inverted: its phase agrees modulo 180 deg.
      {"high pass 1", kHighPass1, 0, 1000, 0, 0, 0, highPass1, 18},
      {"flat", kFlat, 5, 1000, 1, 0, 0, flat},
      {"crossover low 1", kXoverLowPass1, 0, 800, 0.05, 0.756f, 0, xLow1},
      {"crossover low 2", kXoverLowPass2, 0, 800, 0.05, 0.7654f, 0, xLow2},
      {"crossover low 2 scaled", kXoverLowPass2Scaled, 0, 800, 0.05, 1.3617f, 0.618f, xLow2r},
      {"crossover high 1", kXoverHighPass1, 0, 120, 0.05, 0.6656f, 0, xHigh1},
      {"crossover high 2", kXoverHighPass2, 0, 120, 0.05, 1.8478f, 0, xHigh2},
      {"crossover high 2 scaled", kXoverHighPass2Scaled, 0, 120, 0.05, 0.9996f, 0.4772f,
       xHigh2r},
      {"all pass 2", kAllPass2, 0, 1000, 1.7, 0, 0, allPass2},
  };
}

// The points include both ends of the grid (1 Hz and the last point), about 20 Hz (1138), 1 kHz
// (2625) and 20 kHz (3763).
const int kCheckPoints[] = {0, 600, 1138, 1500, 1900, 2300, 2500, 2625, 2700, 2900,
                            3200, 3500, 3763, 3900, 4095};

// The block with PhaseMode 1 fills Response with phase units; the block whose PhaseMode is left
// unset is checked in dB.
TEST(FilterBlockReference, EveryTypeMatchesItsAnaloguePrototype) {
  for (const ReferenceCase& c : ReferenceCases()) {
    SCOPED_TRACE(c.name);
    FilterBlock magnitude;
    magnitude.SetCrossover(c.gain, c.f0, c.q, c.type, c.p, c.r);
    FilterBlock phase;
    phase.PhaseMode = 1;
    phase.SetCrossover(c.gain, c.f0, c.q, c.type, c.p, c.r);
    // The sign of the gain chooses the boost or cut prototype, so v is always at least 1; 12 dB
    // gives v ≈ 3.981.
    const double v = std::pow(10.0, std::fabs(c.gain) / 20.0);
    for (int i : kCheckPoints) {
      SCOPED_TRACE(i);
      // The bilinear transform at 96 kHz maps grid frequency f to tan(πf/96000). Dividing by the
      // warped corner puts f0 at s = j.
      const cd s(0.0, Warped(GridHz(i)) / Warped(c.f0));
      const cd h = c.prototype(s, v, c.q, c.p, c.r);
      EXPECT_NEAR(magnitude.Response[i], Db(h), 1e-6);
      EXPECT_NEAR(PhaseDifference(phase.Response[i], PhaseUnits(h), c.phasePeriod), 0.0, 1e-6);
    }
  }
}

// SetFilter replaces only Type, Frequency, Gain and Q; the prototype values from the earlier
// SetCrossover and PhaseMode must survive it.
TEST(FilterBlockReference, SetFilterKeepsPrototypeValuesAndMode) {
  FilterBlock block;
  block.PhaseMode = 1;
  block.SetCrossover(0, 500, 0.05, kXoverLowPass2Scaled, 1.1f, 0.3f);
  block.SetFilter(3, 2000, 1.5, kPeaking);
  EXPECT_EQ(block.ProtoA, 1.1f);
  EXPECT_EQ(block.ProtoB, 0.3f);
  EXPECT_EQ(block.PhaseMode, 1);
  EXPECT_EQ(block.Type, kPeaking);
  EXPECT_EQ(block.Frequency, 2000);
  EXPECT_EQ(block.Gain, 3);
  EXPECT_EQ(block.Q, 1.5);
}

// --- Readings the plot relies on ---------------------------------------------

constexpr int kPointNear1k = 2625;

// Point 2625 is only near 1 kHz (1000 Hz maps to 2624.9), hence the 0.01 dB tolerance. The cut is
// the boost's reciprocal, so its dB curve is the exact negation at every point.
TEST(FilterBlockReadings, PeakReadsItsGainAtCentreAndIsMirroredByTheCut) {
  FilterBlock boost, cut;
  boost.SetFilter(12, 1000, 2, kPeaking);
  cut.SetFilter(-12, 1000, 2, kPeaking);
  EXPECT_NEAR(boost.Response[kPointNear1k], 12.0, 0.01);
  EXPECT_NEAR(boost.Response[0], 0.0, 0.01);
  EXPECT_NEAR(boost.Response[kResponsePoints - 1], 0.0, 0.01);
  for (int i = 0; i < kResponsePoints; ++i) ASSERT_NEAR(cut.Response[i], -boost.Response[i], 1e-9);
}

// Each corner is placed exactly on grid point 2625. At s = j the second-order pass sections read q
// = 0.7071 and the first-order ones read 1/|1 + j|, both -3.0103 dB.
TEST(FilterBlockReadings, PassSectionsReadMinus3dBAtTheirCorner) {
  struct Case {
    int type;
    double q;
  } cases[] = {{kHighPass2, 0.7071}, {kLowPass2, 0.7071}, {kLowPass1, 0}, {kHighPass1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    FilterBlock block;
    block.SetFilter(0, GridHz(kPointNear1k), c.q, c.type);
    EXPECT_NEAR(block.Response[kPointNear1k], -3.0103, 0.001);
  }
}

// 20·log10(2) = 6.0206 dB.
TEST(FilterBlockReadings, BandPassPeaksAtTwo) {
  FilterBlock block;
  block.SetFilter(0, GridHz(kPointNear1k), 1.0, kBandPass2);
  EXPECT_NEAR(block.Response[kPointNear1k], 6.0206, 0.001);
}

// --- Phase branches -----------------------------------------------------------

int PointBelow(double hz) {
  // Returns the last point whose next neighbour is not below hz. For 1000 Hz that is 2624, because
  // 1000 Hz falls between points 2624 and 2625. The result is capped at the last point.
  int i = 0;
  while (i + 1 < kResponsePoints && GridHz(i + 1) < hz) ++i;
  return i;
}

TEST(FilterBlockPhase, SecondOrderHighPassRunsFrom180To0) {
  for (int type : {kHighPass2, kXoverHighPass2, kXoverHighPass2Scaled}) {
    SCOPED_TRACE(type);
    FilterBlock block;
    block.PhaseMode = 1;
    block.SetCrossover(0, 1000, 0.7071, type, 1.4142f, 0.618f);
    EXPECT_NEAR(block.Response[0], 18.0, 0.1);
    EXPECT_NEAR(block.Response[kResponsePoints - 1], 0.0, 0.5);
    for (double v : block.Response) ASSERT_TRUE(v >= 0 && v <= 18.0) << v;
  }
}

// At the top point the phase must already lie below -150°, and it must never leave -180°..0.
TEST(FilterBlockPhase, LowPassAndFirstOrderAllPassRunFrom0ToMinus180) {
  for (int type : {kLowPass2, kXoverLowPass2, kXoverLowPass2Scaled, kAllPass1}) {
    SCOPED_TRACE(type);
    FilterBlock block;
    block.PhaseMode = 1;
    block.SetCrossover(0, 1000, 0.7071, type, 1.4142f, 0.618f);
    EXPECT_NEAR(block.Response[0], 0.0, 0.1);
    EXPECT_LT(block.Response[kResponsePoints - 1], -15.0);
    for (double v : block.Response) ASSERT_TRUE(v <= 0 && v >= -18.0) << v;
  }
}

// The phase nears -180° just below the all-pass frequency and appears as +180° just above it, so
// the wrap falls between points 2624 and 2625.
TEST(FilterBlockPhase, SecondOrderAllPassJumpsFromMinus180ToPlus180AtItsFrequency) {
  FilterBlock block;
  block.PhaseMode = 1;
  block.SetFilter(0, 1000, 1.7, kAllPass2);
  const int below = PointBelow(1000);
  EXPECT_LT(block.Response[below], -17.5);
  EXPECT_GT(block.Response[below + 1], 17.5);
  EXPECT_NEAR(block.Response[0], 0.0, 0.1);
  EXPECT_NEAR(block.Response[kResponsePoints - 1], 0.0, 0.5);
}

// The trace key combines type and gain, e.g. type·100 + 12.
TEST(FilterBlockPhase, ShelvesBendWithoutJumps) {
  struct Case {
    int type;
    double gain;
    double extreme;  // most negative (or positive) phase expected
  } cases[] = {{kLowShelf, 12, -5.3}, {kLowShelf, -12, 5.3}, {kHighShelf, 12, 5.3},
               {kHighShelf, -12, -5.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 100 + c.gain);
    FilterBlock block;
    block.PhaseMode = 1;
    block.SetFilter(c.gain, 1000, 0.71, c.type);
    // Both extremes start at 0. The side opposite the expected bend staying exactly 0 shows that
    // the phase keeps one sign.
    double lowest = 0, highest = 0, largestStep = 0;
    for (int i = 0; i < kResponsePoints; ++i) {
      lowest = std::min(lowest, block.Response[i]);
      highest = std::max(highest, block.Response[i]);
      if (i > 0) largestStep = std::max(largestStep, std::fabs(block.Response[i] - block.Response[i - 1]));
    }
    EXPECT_NEAR(c.extreme < 0 ? lowest : highest, c.extreme, 0.1);
    EXPECT_NEAR(c.extreme < 0 ? highest : lowest, 0.0, 1e-9);
    // No step between neighbouring points may exceed 0.1 units (1°), which rules out any wrap.
    EXPECT_LT(largestStep, 0.1);
  }
}

// --- Crossover cascades ---------------------------------------------------------

// Sum of a cascade of sections, each as (type, p, r).
struct Section {
  int type;
  float p, r;
};
// Adds each section's curve point by point. Adding dB (or phase) values is the same as multiplying
// the responses. Mode 0 gives magnitude.
std::vector<double> Cascade(const std::vector<Section>& sections, double f0, uint8_t mode = 0) {
  std::vector<double> total(kResponsePoints, 0.0);
  for (const Section& s : sections) {
    FilterBlock block;
    block.PhaseMode = mode;
    block.SetCrossover(0, f0, 0.05, s.type, s.p, s.r);
    for (int i = 0; i < kResponsePoints; ++i) total[i] += block.Response[i];
  }
  return total;
}

// Row order-1 of the table. A non-zero row[0] adds one first-order section with p fixed at 1, so
// its corner sits at f0. Each non-zero row[1..4] becomes the damping p of a second-order section.
std::vector<Section> ButterworthSections(int order, bool highPass) {
  std::vector<Section> sections;
  const auto& row = ButterworthTable[order - 1];
  if (row[0] != 0) sections.push_back({highPass ? kXoverHighPass1 : kXoverLowPass1, 1.0f, 0});
  for (int k = 1; k < 5; ++k) {
    if (row[k] != 0) sections.push_back({highPass ? kXoverHighPass2 : kXoverLowPass2, row[k], 0});
  }
  return sections;
}

// row[0] is the first-order section's p. Up to four (p, r) pairs start at row[2] and feed scaled
// second-order sections; a pair whose p is 0 is skipped. row[1] is not read.
std::vector<Section> BesselSections(int order, bool highPass) {
  std::vector<Section> sections;
  const auto& row = BesselTable[order - 1];
  if (row[0] != 0) sections.push_back({highPass ? kXoverHighPass1 : kXoverLowPass1, row[0], 0});
  for (int s = 0; s < 4; ++s) {
    const float a = row[2 + 2 * s], b = row[3 + 2 * s];
    if (a != 0) {
      sections.push_back({highPass ? kXoverHighPass2Scaled : kXoverLowPass2Scaled, a, b});
    }
  }
  return sections;
}

// A Butterworth of order n has |H|² = 1/(1 + x^(2n)), with x the warped frequency ratio, inverted
// for the high pass. The trace key is order·10 + highPass, so 41 means fourth-order high pass.
TEST(CrossoverCascade, ButterworthOfEveryOrderFollowsTheClosedForm) {
  const double f0 = 1200;
  for (int order = 1; order <= 8; ++order) {
    for (bool highPass : {false, true}) {
      SCOPED_TRACE(order * 10 + highPass);
      const auto curve = Cascade(ButterworthSections(order, highPass), f0);
      for (int i : kCheckPoints) {
        const double ratio = Warped(GridHz(i)) / Warped(f0);
        const double x = highPass ? 1 / ratio : ratio;
        const double expected = -10 * std::log10(1 + std::pow(x, 2 * order));
        if (expected < -300) continue;  // far below anything the plot shows
        // The table's dampings are rounded to four decimals.
        EXPECT_NEAR(curve[i], expected, 0.01 + std::fabs(expected) * 1e-4) << i;
      }
    }
  }
}

// Placing the corner on grid point 2300 makes it readable exactly there.
TEST(CrossoverCascade, LinkwitzRileyReadsMinus6dBAtTheCorner) {
  const int point = 2300;
  const double f0 = GridHz(point);
  for (int order : {2, 4, 6, 8}) {
    for (bool highPass : {false, true}) {
      SCOPED_TRACE(order * 10 + highPass);
      // A Linkwitz-Riley of order n is the Butterworth of order n/2 twice over, so the corner
      // reads 2 × -3.0103 dB.
      auto sections = ButterworthSections(order / 2, highPass);
      const auto twice = sections;
      sections.insert(sections.end(), twice.begin(), twice.end());
      const auto curve = Cascade(sections, f0);
      EXPECT_NEAR(curve[point], -6.0206, 0.005);
    }
  }
}

// Every Bessel order in the table must read -3.01 dB at f0, within 0.03 dB.
TEST(CrossoverCascade, BesselReadsMinus3dBAtTheCorner) {
  const int point = 2500;
  const double f0 = GridHz(point);
  for (int order = 1; order <= 8; ++order) {
    for (bool highPass : {false, true}) {
      SCOPED_TRACE(order * 10 + highPass);
      const auto curve = Cascade(BesselSections(order, highPass), f0);
      EXPECT_NEAR(curve[point], -3.01, 0.03);
    }
  }
}

// --- Refused designs ---------------------------------------------------------------

TEST(FilterBlockRefused, UnusableSettingsGiveAFlatFiniteCurve) {
  // Each refused setting, in both modes, must replace a valid earlier design with a curve of exact
  // zeros, and Design must report failure.
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    int type;
    double gain, f0, q;
    float p, r;
  } cases[] = {
      {"type 0", 0, 6, 1000, 1, 0, 0},
      {"type 18", 18, 6, 1000, 1, 0, 0},
      {"zero frequency", kPeaking, 6, 0, 1, 0, 0},
      {"negative frequency", kLowPass2, 0, -100, 0.7, 0, 0},
      {"frequency at the top", kHighPass2, 0, 48000, 0.7, 0, 0},
      {"NaN frequency", kLowShelf, 6, nan, 1, 0, 0},
      {"zero Q", kPeaking, 6, 1000, 0, 0, 0},
      {"negative Q", kAllPass2, 0, 1000, -1, 0, 0},
      {"infinite gain", kPeaking, -inf, 1000, 1, 0, 0},
      {"NaN gain", kHighShelf, nan, 1000, 1, 0, 0},
      {"zero p where it divides", kXoverLowPass1, 0, 1000, 0.05, 0, 0},
      {"zero r where it divides", kXoverLowPass2Scaled, 0, 1000, 0.05, 1.3f, 0},
      {"huge gain", kLowShelf, 1e6, 1000, 1, 0, 0},
  };
  for (const Case& c : cases) {
    for (uint8_t mode : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (mode ? " phase" : " magnitude"));
      FilterBlock block;
      block.PhaseMode = mode;
      block.SetFilter(12, 1000, 2, kPeaking);  // a previous design that must not linger
      block.SetCrossover(c.gain, c.f0, c.q, c.type, c.p, c.r);
      // Exact zeros, not merely finite values.
      for (double v : block.Response) ASSERT_EQ(v, 0.0);
      BiquadCoefficients coefficients;
      EXPECT_FALSE(block.Design(coefficients));
    }
  }
}

TEST(FilterBlockRefused, ExactZerosOnTheGridStayFinite) {
  // A notch-like cut so deep its zero sits on the unit circle: any value must
  // still be finite for the plot's pixel conversion.
  FilterBlock block;
  // Centring on GridHz(1000) puts the band pass's frequency exactly on a grid point, where a Q of
  // 1e-9 drives the response towards zero.
  block.SetFilter(0, GridHz(1000), 1e-9, kBandPass2);
  for (double v : block.Response) ASSERT_TRUE(std::isfinite(v));
}

// Each of the seven entries in PeqBlockTypeTable maps back to its own index. Any other type,
// including the out-of-range values 0 and 18, gives -1.
TEST(MarkerTextKind, IsThePeqTypeOfTheBlockType) {
  for (int peqType = 0; peqType < 7; ++peqType) {
    EXPECT_EQ(MarkerTextKind(PeqBlockTypeTable[peqType]), peqType);
  }
  for (int type : std::initializer_list<int>{0, kBandPass2, kLowPass1, kHighPass1, kFlat, kXoverLowPass1, kXoverHighPass2Scaled, 18}) {
    EXPECT_EQ(MarkerTextKind(type), -1) << type;
  }
}

// PlotDomainX is the inverse of the grid: 4096·log₄₈₀₀₀(hz). The last point is 48000^(4095/4096) ≈
// 47874 Hz. Zero, negative, NaN and infinite frequencies all map to 0.
TEST(ResponseGrid, PlacesFrequenciesOnThePlotDomain) {
  const ResponseGrid& grid = TheResponseGrid();
  EXPECT_DOUBLE_EQ(grid.frequency[0], 1.0);
  EXPECT_NEAR(grid.frequency[4095], 47874, 1);
  EXPECT_NEAR(PlotDomainX(20), 1138, 0.5);
  EXPECT_NEAR(PlotDomainX(1000), 2624.9, 0.05);
  EXPECT_NEAR(PlotDomainX(20000), 3763, 0.5);
  for (int i : {0, 1, 1000, 4095}) EXPECT_NEAR(PlotDomainX(grid.frequency[i]), i, 1e-9);
  EXPECT_EQ(PlotDomainX(0), 0);
  EXPECT_EQ(PlotDomainX(-5), 0);
  EXPECT_EQ(PlotDomainX(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(PlotDomainX(std::numeric_limits<double>::infinity()), 0);
}

}  // namespace

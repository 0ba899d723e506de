/*
 * Designs one first- or second-order digital section from its type, gain, frequency and Q (plus
 * two prototype values for crossover sections) and evaluates it on the shared response grid.
 * SetFilter and SetCrossover store the values and end in Compute. Compute asks Design for
 * coefficients, then fills Response with either the magnitude in dB or the phase, which
 * PhaseOnBranch moves from the arctangent's half-turn onto the branch that section type follows. A
 * design that fails leaves a flat curve rather than the previous one.
 */
#include "eqview/filter_block.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "device/shared_constants.h"

namespace {

// Values stay finite on the plot even where a section has an exact zero or
// pole on the grid.
constexpr double kMagnitudeLimitDb = 1000.0;

// Types 1..6 and 17 read Q, types 1..3 read Gain, and types 11..16 read ProtoA and ProtoB. Design
// validates only the values a type reads, so a stale Q on a crossover section cannot make it fail.
bool UsesQ(int type) { return (type >= kPeaking && type <= kBandPass2) || type == kAllPass2; }
bool UsesGain(int type) { return type >= kPeaking && type <= kHighShelf; }
bool IsCrossoverSection(int type) { return type >= kXoverLowPass1 && type <= kXoverHighPass2Scaled; }

bool AllFinite(const BiquadCoefficients& c) {
  return std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2) &&
         std::isfinite(c.a0) && std::isfinite(c.a1) && std::isfinite(c.a2);
}

// The phase folded by the arctangent into (-9, +9) moved onto the branch the
// section's curve runs on.
double PhaseOnBranch(double p, int type, double gain, double gridHz, double f0) {
  // h is half a turn in phase units; each case keeps the folded value on one side of zero so the
  // curve does not jump by h where the true phase passes ±90 degrees.
  const double h = std::numbers::pi * PhaseUnitsPerRadian();  // 180 degrees
  switch (type) {
    case kHighPass2:
    case kXoverHighPass2:
    case kXoverHighPass2Scaled:
      if (p < 0) p += h;
      break;
    case kLowPass2:
    case kXoverLowPass2:
    case kXoverLowPass2Scaled:
    case kAllPass1:
      if (p > 0) p -= h;
      break;
    case kAllPass2:
      if (p > 0) p -= h;
      // Below f0 the value is held in (-h, 0]; above f0 it is lifted by h into (0, h], so the
      // second-order all-pass reads as one continuous sweep.
      if (gridHz > f0) p += h;
      break;
    case kLowShelf:
      // The gain's sign picks the side of zero the shelf's phase stays on; a gain of exactly 0
      // takes neither branch.
      if (gain > 0 && p > 0) p -= h;
      if (gain < 0 && p < 0) p += h;
      break;
    case kHighShelf:
      if (gain > 0 && p < 0) p += h;
      if (gain < 0 && p > 0) p -= h;
      break;
    default:
      break;
  }
  return p;
}

}  // namespace

// Linear search: the first index whose PeqBlockTypeTable entry equals blockType wins.
int MarkerTextKind(int blockType) {
  for (int peqType = 0; peqType < static_cast<int>(PeqBlockTypeTable.size()); ++peqType) {
    if (PeqBlockTypeTable[peqType] == blockType) return peqType;
  }
  return -1;
}

void FilterBlock::SetFilter(double gainDb, double frequencyHz, double q, int type) {
  Gain = gainDb;
  Frequency = frequencyHz;
  Q = q;
  Type = type;
  Compute();
}

void FilterBlock::SetCrossover(double gainDb, double frequencyHz, double q, int type,
                               float protoA, float protoB) {
  // The prototype values are stored before SetFilter because Compute, which SetFilter ends with,
  // reads them through Design.
  ProtoA = protoA;
  ProtoB = protoB;
  SetFilter(gainDb, frequencyHz, q, type);
}

bool FilterBlock::Design(BiquadCoefficients& out) const {
  // Every check runs before any arithmetic, so a rejected design leaves `out` exactly as the
  // caller had it.
  if (Type < kPeaking || Type > kAllPass2) return false;
  const double f0 = Frequency;
  // tan(pi f0 / kDesignRateHz) grows without bound as f0 nears half the design rate, so f0 must
  // stay below kGridTopHz.
  if (!std::isfinite(f0) || f0 <= 0 || f0 >= kGridTopHz) return false;
  if (UsesQ(Type) && !(std::isfinite(Q) && Q > 0)) return false;
  if (UsesGain(Type) && !std::isfinite(Gain)) return false;
  const double p = ProtoA;
  const double r = ProtoB;
  if (IsCrossoverSection(Type) && !(std::isfinite(p) && std::isfinite(r))) return false;
  // These two types divide by p and r respectively; a 0 there would give infinite coefficients.
  if (Type == kXoverLowPass1 && p == 0) return false;
  if (Type == kXoverLowPass2Scaled && r == 0) return false;

  // Bilinear transform with prewarping: K maps f0 onto the digital frequency. Example: f0 = 1000
  // Hz at 96000 Hz gives K = tan(0.0327) ≈ 0.0327 and K2 ≈ 0.00107.
  const double K = std::tan(std::numbers::pi * f0 / kDesignRateHz);
  const double K2 = K * K;
  // V is the linear amplitude of |Gain|: -6 dB gives V ≈ 1.995. Peaking and low-shelf cuts use the
  // same V with the numerator and denominator roles swapped, so each is the exact inverse of the
  // equal boost.
  const double V = std::pow(10.0, std::fabs(Gain) / 20.0);
  const double sV = std::sqrt(V);
  // A gain of 0 takes the boost branch with V = 1, which makes a peaking section's numerator equal
  // its denominator: a flat 0 dB curve.
  const bool boost = Gain >= 0;
  BiquadCoefficients c;
  double n = 1;
  switch (Type) {
    case kPeaking:
      if (boost) {
        n = 1 + K / Q + K2;
        c = {(1 + V * K / Q + K2) / n, 2 * (K2 - 1) / n, (1 - V * K / Q + K2) / n,
             1, 2 * (K2 - 1) / n, (1 - K / Q + K2) / n};
      } else {
        n = 1 + V * K / Q + K2;
        c = {(1 + K / Q + K2) / n, 2 * (K2 - 1) / n, (1 - K / Q + K2) / n,
             1, 2 * (K2 - 1) / n, (1 - V * K / Q + K2) / n};
      }
      break;
    case kLowShelf:
      if (boost) {
        n = 1 + K / Q + K2;
        c = {(1 + sV * K / Q + V * K2) / n, 2 * (V * K2 - 1) / n, (1 - sV * K / Q + V * K2) / n,
             1, 2 * (K2 - 1) / n, (1 - K / Q + K2) / n};
      } else {
        n = 1 + sV * K / Q + V * K2;
        c = {(1 + K / Q + K2) / n, 2 * (K2 - 1) / n, (1 - K / Q + K2) / n,
             1, 2 * (V * K2 - 1) / n, (1 - sV * K / Q + V * K2) / n};
      }
      break;
    case kHighShelf:
      if (boost) {
        n = 1 + K / Q + K2;
        c = {(V + sV * K / Q + K2) / n, 2 * (K2 - V) / n, (V - sV * K / Q + K2) / n,
             1, 2 * (K2 - 1) / n, (1 - K / Q + K2) / n};
      } else {
        const double m = V + sV * K / Q + K2;
        const double isV = std::sqrt(1 / V);
        n = 1 + isV * K / Q + K2 / V;
        c = {(1 + K / Q + K2) / m, 2 * (K2 - 1) / m, (1 - K / Q + K2) / m,
             1, 2 * (K2 / V - 1) / n, (1 - isV * K / Q + K2 / V) / n};
      }
      break;
    case kHighPass2:
      n = 1 + K / Q + K2;
      c = {1 / n, -2 / n, 1 / n, 1, 2 * (K2 - 1) / n, (1 - K / Q + K2) / n};
      break;
    case kLowPass2:
      n = 1 + K / Q + K2;
      c = {K2 / n, 2 * K2 / n, K2 / n, 1, 2 * (K2 - 1) / n, (1 - K / Q + K2) / n};
      break;
    case kBandPass2:
      // Multiplied through by Q, so Q does not divide here; the numerator 2K is what gives the
      // peak gain of 2 at f0.
      n = Q + K + Q * K2;
      c = {2 * K / n, 0, -2 * K / n, 1, 2 * Q * (K2 - 1) / n, (Q - K + Q * K2) / n};
      break;
    case kAllPass1: {
      // Example: f0 = 24000 Hz at 96000 Hz gives K = tan(pi/4) = 1 and a = 0, so the section
      // becomes a one-sample delay {0, 1, 0 | 1, 0, 0}.
      const double a = (K - 1) / (K + 1);
      c = {a, 1, 0, 1, a, 0};
      break;
    }
    case kLowPass1:
      n = 1 + K;
      c = {K / n, K / n, 0, 1, (K - 1) / n, 0};
      break;
    case kHighPass1:
      n = 1 + K;
      c = {-1 / n, 1 / n, 0, 1, (K - 1) / n, 0};
      break;
    case kFlat:
      // The flat section passes the signal unchanged: H = 1 at every grid point.
      c = {1, 0, 0, 1, 0, 0};
      break;
    case kXoverLowPass1:
      n = 1 + K / p;
      c = {(K / p) / n, (K / p) / n, 0, 1, (K / p - 1) / n, 0};
      break;
    case kXoverLowPass2:
      n = 1 + p * K + K2;
      c = {K2 / n, 2 * K2 / n, K2 / n, 1, 2 * (K2 - 1) / n, (1 - p * K + K2) / n};
      break;
    case kXoverLowPass2Scaled:
      n = 1 + (p / r) * K + K2 / r;
      c = {(K2 / r) / n, 2 * (K2 / r) / n, (K2 / r) / n,
           1, 2 * (K2 / r - 1) / n, (1 - (p / r) * K + K2 / r) / n};
      break;
    case kXoverHighPass1:
      n = 1 + p * K;
      c = {1 / n, -1 / n, 0, 1, (p * K - 1) / n, 0};
      break;
    case kXoverHighPass2:
      n = 1 + p * K + K2;
      c = {1 / n, -2 / n, 1 / n, 1, 2 * (K2 - 1) / n, (1 - p * K + K2) / n};
      break;
    case kXoverHighPass2Scaled:
      n = 1 + p * K + r * K2;
      c = {1 / n, -2 / n, 1 / n, 1, 2 * (r * K2 - 1) / n, (1 - p * K + r * K2) / n};
      break;
    case kAllPass2:
      n = 1 + K / Q + K2;
      c = {(1 - K / Q + K2) / n, 2 * (K2 - 1) / n, (1 + K / Q + K2) / n,
           1, 2 * (K2 - 1) / n, (1 - K / Q + K2) / n};
      break;
    default:
      return false;
  }
  // Values that passed the checks can still overflow, for example K very large just under
  // kGridTopHz; such a design is rejected as a whole.
  if (!AllFinite(c)) return false;
  out = c;
  return true;
}

void FilterBlock::Compute() {
  BiquadCoefficients c;
  if (!Design(c)) {
    // Response is zeroed rather than left holding the previous design's curve.
    Response.fill(0.0);
    return;
  }
  const ResponseGrid& grid = TheResponseGrid();
  if (PhaseMode == 0) {
    for (int i = 0; i < kResponsePoints; ++i) {
      // Real and imaginary parts of the denominator A and the numerator B at grid point i, taken
      // from the grid's precomputed cos1, cos2, sin1 and sin2 tables.
      const double reA = c.a0 + c.a1 * grid.cos1[i] + c.a2 * grid.cos2[i];
      const double imA = c.a1 * grid.sin1[i] + c.a2 * grid.sin2[i];
      const double reB = c.b0 + c.b1 * grid.cos1[i] + c.b2 * grid.cos2[i];
      const double imB = c.b1 * grid.sin1[i] + c.b2 * grid.sin2[i];
      // |B/A| in dB, from the squared magnitudes (one logarithm, no roots).
      const double powerA = reA * reA + imA * imA;
      const double powerB = reB * reB + imB * imB;
      double db = 10.0 * std::log10(powerB / powerA);
      if (!std::isfinite(db)) {
        // 0/0 gives NaN, which is shown as 0 dB; a zero of A alone gives +1000 dB, and a zero of B
        // alone gives -1000 dB.
        db = std::isnan(db) ? 0.0 : std::copysign(kMagnitudeLimitDb, db);
      }
      Response[i] = std::clamp(db, -kMagnitudeLimitDb, kMagnitudeLimitDb);
    }
    return;
  }
  const double units = PhaseUnitsPerRadian();
  for (int i = 0; i < kResponsePoints; ++i) {
    const double reA = c.a0 + c.a1 * grid.cos1[i] + c.a2 * grid.cos2[i];
    const double imA = c.a1 * grid.sin1[i] + c.a2 * grid.sin2[i];
    const double reB = c.b0 + c.b1 * grid.cos1[i] + c.b2 * grid.cos2[i];
    const double imB = c.b1 * grid.sin1[i] + c.b2 * grid.sin2[i];
    // num and den are the imaginary and real parts of A times the conjugate of B, whose angle is
    // the negated angle of B/A; the minus sign at p turns it back.
    const double num = imA * reB - reA * imB;
    const double den = reA * reB + imA * imB;
    double angle;  // atan(num / den), with the quotient's limits spelled out
    if (den != 0) {
      angle = std::atan(num / den);
    } else if (num == 0) {
      angle = 0;
    } else {
      angle = std::copysign(std::numbers::pi / 2, num) * (std::signbit(den) ? -1 : 1);
    }
    double p = -angle * units;
    if (!std::isfinite(p)) p = 0;
    // Each point's own grid frequency decides which all-pass branch it takes.
    Response[i] = PhaseOnBranch(p, Type, Gain, grid.frequency[i], Frequency);
  }
}

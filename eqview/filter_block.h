// One filter section of the response calculator: a first- or second-order
// digital filter designed with the bilinear transform at the processor's
// internal rate of 96 kHz, and its magnitude or phase response on the
// 4096-point logarithmic grid of the response plot.
#pragma once

#include <array>
#include <cstdint>

#include "eqview/response_grid.h"

// The section types, the values of FilterBlock::Type.
enum FilterBlockType : int {
  kPeaking = 1,
  kLowShelf = 2,
  kHighShelf = 3,
  kHighPass2 = 4,
  kLowPass2 = 5,
  kBandPass2 = 6,          // peak gain 2 (+6.02 dB) at f0
  kAllPass1 = 7,
  kLowPass1 = 8,
  kHighPass1 = 9,
  kFlat = 10,
  kXoverLowPass1 = 11,     // 1 / (p s + 1)
  kXoverLowPass2 = 12,     // 1 / (s^2 + p s + 1)
  kXoverLowPass2Scaled = 13,   // 1 / (r s^2 + p s + 1)
  kXoverHighPass1 = 14,    // s / (s + p)
  kXoverHighPass2 = 15,    // s^2 / (s^2 + p s + 1)
  kXoverHighPass2Scaled = 16,  // s^2 / (s^2 + p s + r)
  kAllPass2 = 17,
};

// Numerator b0..b2 and denominator a0..a2 of one section; a0 is always 1.
struct BiquadCoefficients {
  double b0 = 1, b1 = 0, b2 = 0;
  double a0 = 1, a1 = 0, a2 = 0;
};

// PeqType (0..6) of a section type, the inverse of PeqBlockTypeTable; -1 for
// the types no band uses (flat, band-pass, first-order passes, crossover
// sections). The plot uses it as the kind of a marker's parameter text.
int MarkerTextKind(int blockType);

class FilterBlock {
 public:
  float ProtoA = 0;        // first prototype value of a crossover section
  float ProtoB = 0;        // second prototype value (types 13 and 16)
  uint8_t PhaseMode = 0;   // 0: Response in dB; 1: phase in tens of degrees
  int Type = kFlat;        // FilterBlockType
  double Frequency = 1000; // f0 in Hz
  double Gain = 0;         // dB (types 1..3)
  double Q = 1;            // types 1..6 and 17
  std::array<double, kResponsePoints> Response{};

  // Stores the values and recomputes Response; the prototype values and the
  // phase mode stay as they are.
  void SetFilter(double gainDb, double frequencyHz, double q, int type);
  // Stores all six values and recomputes Response.
  void SetCrossover(double gainDb, double frequencyHz, double q, int type, float protoA,
                    float protoB);
  // Designs the section and fills Response. A design that cannot be made
  // (see Design) gives a flat curve: 0 dB, or phase 0.
  void Compute();
  // The section's coefficients. False, leaving `out` untouched, for a type
  // outside 1..17 and for values the design cannot use: f0 not inside
  // (0, 48000) Hz, Q not above 0 where it is used, a prototype value of 0
  // where it divides, anything not finite.
  bool Design(BiquadCoefficients& out) const;
};

// The small records of the parameter image, as values. The image itself is a
// byte array (little-endian words, packed); these are what getters return and
// setters and command records take.
#pragma once
#include <cstdint>

struct PeqBand {
  uint16_t gainIndex = 0;  // PeqGainIndex: 0..240, 120 = 0 dB
  uint16_t freqIndex = 0;  // FreqIndex: 0..300 on the 1/30-octave grid, 170 = 1 kHz
  uint8_t qIndex = 0;      // QIndex: 0..100 into the Q table
  uint8_t peqType = 0;     // PeqType: 0..6
  friend bool operator==(const PeqBand&, const PeqBand&) = default;
};

struct CrossoverParams {
  uint16_t highPassFreq = 0;  // FreqIndex of the high-pass corner
  uint16_t lowPassFreq = 0;   // FreqIndex of the low-pass corner
  uint8_t highPassType = 0;   // CrossoverType: 0..20
  uint8_t lowPassType = 0;    // CrossoverType: 0..20
  friend bool operator==(const CrossoverParams&, const CrossoverParams&) = default;
};

struct GateParams {
  uint16_t attack = 0;     // milliseconds minus one
  uint16_t release = 0;    // milliseconds minus one
  uint16_t hold = 0;       // milliseconds minus one
  uint16_t threshold = 0;  // ThresholdCode: dB = (code - 180) / 2
  friend bool operator==(const GateParams&, const GateParams&) = default;
};

struct CompParams {
  uint8_t ratio = 0;       // CompRatio: 0..15, 15 = limiter
  uint8_t knee = 0;        // dB, 0..12
  uint16_t attack = 0;     // milliseconds minus one
  uint16_t release = 0;    // milliseconds minus one
  uint16_t threshold = 0;  // ThresholdCode
  friend bool operator==(const CompParams&, const CompParams&) = default;
};

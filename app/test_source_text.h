// What the test-signal indicator shows for the processor's test source.
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

struct TestSourceView {
  QString text;
  bool visible;
};

// Source 0 analog input (hidden), 1 pink noise, 2 white noise, 3 sine at the
// third-octave frequency of `sineFreqIndex` (0..30). Nothing for an unknown
// source: the indicator stays as it is. A sine index outside 0..30 shows
// "Sine" alone rather than reading past the frequency list.
std::optional<TestSourceView> TestSourceIndicator(uint16_t source, uint16_t sineFreqIndex);

// "20Hz" .. "20KHz"; empty outside 0..30.
QString SineFrequencyText(uint16_t sineFreqIndex);

// The number of sine frequencies, and an index forced into 0..30: what the
// test-signal dialog reads from the model or its list and what it sends.
inline constexpr int kSineFrequencyCount = 31;
uint8_t BoundedSineFreqIndex(int sineFreqIndex);

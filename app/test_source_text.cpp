/*
 * Maps the processor's test-source code and sine index to the indicator's text and visibility. The
 * index is checked against a 31-entry frequency table before any read.
 */
#include "app/test_source_text.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<const char*, kSineFrequencyCount> kSineFrequencies = {
    "20Hz",   "25Hz",    "31.5Hz", "40Hz",    "50Hz",   "63Hz",  "80Hz",   "100Hz",
    "125Hz",  "160Hz",   "200Hz",  "250Hz",   "315Hz",  "400Hz", "500Hz",  "630Hz",
    "800Hz",  "1KHz",    "1.25KHz", "1.6KHz", "2KHz",   "2.5KHz", "3.15KHz", "4KHz",
    "5KHz",   "6.3KHz",  "8KHz",   "10KHz",   "12.5KHz", "16KHz", "20KHz"};
}  // namespace

QString SineFrequencyText(uint16_t sineFreqIndex) {
  // The index is unsigned, so only the upper bound needs a check: 31 gives an empty string.
  if (sineFreqIndex >= kSineFrequencies.size()) return {};
  return QString::fromLatin1(kSineFrequencies[sineFreqIndex]);
}

uint8_t BoundedSineFreqIndex(int sineFreqIndex) {
  // For example, -3 gives 0 and 40 gives 30, so the result always fits uint8_t.
  return static_cast<uint8_t>(std::clamp(sineFreqIndex, 0, kSineFrequencyCount - 1));
}

std::optional<TestSourceView> TestSourceIndicator(uint16_t source, uint16_t sineFreqIndex) {
  switch (source) {
    // Analog input hides the indicator; every other known source shows it.
    case 0: return TestSourceView{"Analog Input", false};
    case 1: return TestSourceView{"Pink Noise", true};
    // The processor's own wording, shown as it has always been.
    case 2: return TestSourceView{"While Noise", true};
    case 3: {
      const QString frequency = SineFrequencyText(sineFreqIndex);
      // Index 17 gives "Sine 1KHz"; an index past the table gives "Sine".
      return TestSourceView{frequency.isEmpty() ? QString("Sine") : "Sine " + frequency, true};
    }
    // An unknown source gives no view, and the caller leaves the indicator as it is.
    default: return std::nullopt;
  }
}

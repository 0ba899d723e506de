/*
 * Pins fixed points of the device value conversions: frequency index to Hz, channel and PEQ gain
 * codes to dB, the Q table, threshold, time and delay codes, each checked at its ends and where
 * its step changes.
 */
#include "device/value_encodings.h"

#include <gtest/gtest.h>

#include "model_config.h"

TEST(ValueEncodings, FrequencyIndexCoversTheAudioBand) {
  EXPECT_NEAR(FreqIndexToHz(0), 19.69, 0.005);
  EXPECT_DOUBLE_EQ(FreqIndexToHz(170), 1000.0);
  EXPECT_NEAR(FreqIndexToHz(300), 20158.74, 0.005);
  EXPECT_NEAR(FreqIndexToHz(200), 2000.0, 1e-9);  // one octave = 30 steps
}

TEST(ValueEncodings, ChannelGainChangesStepSizeAtMinus20dB) {
  struct Case {
    int code;
    double db;
  };
  // Below code 80 each step is 0.5 dB from -60; from 80 each step is 0.1 dB, so 280 gives -20 +
  // 200 × 0.1 = 0 dB.
  const Case cases[] = {{0, -60.0},  {1, -59.5},  {79, -20.5}, {80, -20.0},
                        {81, -19.9}, {280, 0.0},  {400, 12.0}};
  for (const auto& c : cases) EXPECT_NEAR(ChannelGainCodeToDb(c.code), c.db, 1e-9) << c.code;
}

TEST(ValueEncodings, PeqGainQThresholdAndTimes) {
  // Steps of 0.1 dB centred on index 120: 0 and 240 are -12 and +12 dB.
  EXPECT_NEAR(PeqGainIndexToDb(0), -12.0, 1e-9);
  EXPECT_DOUBLE_EQ(PeqGainIndexToDb(120), 0.0);
  EXPECT_NEAR(PeqGainIndexToDb(240), 12.0, 1e-9);
  EXPECT_DOUBLE_EQ(QIndexToQ(25), 1.7);
  EXPECT_DOUBLE_EQ(QIndexToQ(100), 128.0);
  EXPECT_DOUBLE_EQ(QIndexToQ(500), 128.0);  // never reads past the table
  EXPECT_DOUBLE_EQ(QIndexToQ(-1), 0.4);
  // Steps of 0.5 dB: 180 codes span -90 to 0 dB, and 220 gives +20.
  EXPECT_DOUBLE_EQ(ThresholdCodeToDb(0), -90.0);
  EXPECT_DOUBLE_EQ(ThresholdCodeToDb(180), 0.0);
  EXPECT_DOUBLE_EQ(ThresholdCodeToDb(220), 20.0);
  // The time in ms is the code plus one.
  EXPECT_EQ(TimeCodeToMs(0), 1);
  EXPECT_EQ(TimeCodeToMs(2999), 3000);
}

TEST(ValueEncodings, BothDelayRangesEndAt680ms) {
  // Input codes are 96 per millisecond, output codes 48, so 65280 and 32640 both mean 680 ms.
  EXPECT_DOUBLE_EQ(InputDelayCodeToMs(65280), 680.0);
  EXPECT_DOUBLE_EQ(OutputDelayCodeToMs(32640), 680.0);
  EXPECT_DOUBLE_EQ(InputDelayCodeToMs(96), 1.0);
  EXPECT_DOUBLE_EQ(OutputDelayCodeToMs(48), 1.0);
  // Channel 0 is an input (96 per ms); channel kInputCount is the first output (48 per ms), so
  // code 96 gives 2 ms.
  EXPECT_DOUBLE_EQ(DelayCodeToMs(0, 96), 1.0);
  EXPECT_DOUBLE_EQ(DelayCodeToMs(model::kInputCount, 96), 2.0);
}

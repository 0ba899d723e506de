/*
 * Checks the level-meter decoding path end to end: three reply bytes per channel form a raw value,
 * the raw value becomes a dB level, and the dB level becomes a meter bar from 0 to 100. A whole
 * reply decodes into every channel's dB plus a limiter mask, and the limiter lamp combines that
 * mask with an output's ratio.
 */
#include "app/level_decoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One worked example per row: the reply bytes, the raw value they must form, its dB level (checked
// within 0.05 dB) and the bar it must give.
struct LevelCase {
  uint8_t b0, b1, b2;
  uint32_t raw;
  double db;
  int bar;
};

// Worked examples: bytes -> raw -> dB -> meter position.
const LevelCase kLevels[] = {
    {0x80, 0x00, 0x00, 8388608u, -24.0824, 87},
    {0x10, 0x00, 0x00, 1048576u, -42.1442, 51},
    {0x01, 0x00, 0x00, 65536u, -66.2266, 3},
    {0x00, 0x01, 0x00, 16777216u, -18.0618, 99},
    {0x00, 0x08, 0x00, 134217728u, 0.0, 100},
    {0xFF, 0xFF, 0xFF, 0u, -282.5536, 0},
    // b2 is the low-order byte above a zero byte; FF FF FE is not silence.
    {0x00, 0x00, 0x01, 256u, -114.39, 0},
    {0xFF, 0xFF, 0xFE, 0xFFFFFE00u, 30.1, 100},
};

TEST(LevelDecoding, BytesToDbToBar) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE(testing::Message() << int(c.b0) << " " << int(c.b1) << " " << int(c.b2));
    const uint32_t raw = LevelRawValue(c.b0, c.b1, c.b2);
    EXPECT_EQ(raw, c.raw);
    EXPECT_NEAR(LevelRawToDb(raw), c.db, 0.05);
    EXPECT_EQ(LevelBarPosition(LevelRawToDb(raw)), c.bar);
  }
}

TEST(LevelDecoding, BarEdges) {
  // Bars rise two per dB from -68 dB (0) to -18 dB (100) and truncate, so -53.5 gives 29. Both
  // ends clamp.
  const std::pair<double, int> kBars[] = {
      {kEmptyMeterDb, 0}, {-68.0001, 0}, {-68.0, 0}, {-67.5, 1}, {-43.0, 50},
      {-33.0, 70},        {-18.0, 100},  {-17.99, 100}, {-53.5, 29}, {-39.5, 57},
  };
  for (const auto& [db, bar] : kBars) EXPECT_EQ(LevelBarPosition(db), bar) << db;
}

TEST(LevelDecoding, ReplyNeedsEveryChannelAndTheMask) {
  // A full reply holds three bytes per channel plus one trailing limiter-mask byte. The 0xFF
  // filler reads as silence, bar 0.
  const std::size_t full = 3 * model::kChannelCount + 1;
  std::vector<uint8_t> payload(full, 0xFF);
  payload[3 * 1] = 0x80;  // channel 1 at -24 dB
  payload[3 * 1 + 1] = 0;
  payload[3 * 1 + 2] = 0;
  payload.back() = 0x05;
  const auto reading = DecodeLevelReply(payload);
  ASSERT_TRUE(reading.has_value());
  EXPECT_EQ(LevelBarPosition(reading->db[1]), 87);
  EXPECT_EQ(LevelBarPosition(reading->db[0]), 0);
  EXPECT_EQ(reading->limiterMask, 0x05);

  // One byte short, or empty, and the whole reply is refused.
  payload.pop_back();
  EXPECT_FALSE(DecodeLevelReply(payload).has_value());
  EXPECT_FALSE(DecodeLevelReply({}).has_value());
}

TEST(LevelDecoding, LimiterLampNeedsBitAndARatioThatLimits) {
  struct Case {
    uint8_t mask;
    int output;
    uint8_t ratio;
    bool on;
  };
  // The lamp is on only with the output's bit set and a nonzero ratio. Output 8 lies outside the
  // byte even when every bit is set.
  const Case kCases[] = {
      {0x01, 0, 15, true}, {0x01, 0, 0, false}, {0x01, 1, 15, false},
      {0x80, 7, 1, true},  {0x00, 3, 15, false}, {0xFF, 8, 15, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(LimiterLampOn(c.mask, c.output, c.ratio), c.on)
        << int(c.mask) << " out " << c.output << " ratio " << int(c.ratio);
  }
}

}  // namespace

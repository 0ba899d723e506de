/*
 * Decodes the processor's level reply into one dB value per channel plus the limiter mask, and
 * maps a level onto a 0..100 meter position and a limiter lamp state. DecodeLevelReply builds each
 * channel's raw value with LevelRawValue and converts it with LevelRawToDb; the panel then passes
 * those levels to LevelBarPosition and the mask to LimiterLampOn.
 */
#include "app/level_decoding.h"

#include <cmath>

namespace {
constexpr double kFullScale = 7.450580596923828e-9;  // 2^-27
// Keeps log10 finite for silence: raw 0 gives 20 log10(1e-6 x 2^-27), about -283 dB, which is
// below the meter's bottom.
constexpr double kSilenceOffset = 0.000001;
constexpr double kBottomDb = -68.0;
constexpr double kTopDb = -18.0;
}  // namespace

uint32_t LevelRawValue(uint8_t b0, uint8_t b1, uint8_t b2) {
  if (b0 == 0xFF && b1 == 0xFF && b2 == 0xFF) return 0;
  // Example: b0 0x12, b1 0x34, b2 0x56 give 0x34125600.
  return static_cast<uint32_t>(b1) << 24 | static_cast<uint32_t>(b0) << 16 |
         static_cast<uint32_t>(b2) << 8;
}

double LevelRawToDb(uint32_t raw) {
  return 20.0 * std::log10((static_cast<double>(raw) + kSilenceOffset) * kFullScale);
}

int LevelBarPosition(double db) {
  if (!(db >= kBottomDb)) return 0;  // NaN included
  if (db > kTopDb) return 100;
  // 0.02 x 100 is two steps a dB; multiplying by the exact 2 keeps a level on
  // a step boundary on that step instead of one below it.
  return static_cast<int>((db - kBottomDb) * 2.0);
}

std::optional<LevelReading> DecodeLevelReply(std::span<const uint8_t> payload) {
  constexpr std::size_t kMaskAt = 3 * static_cast<std::size_t>(model::kChannelCount);
  // With N channels the payload needs at least 3N + 1 bytes; the byte at 3N is the limiter mask.
  if (payload.size() <= kMaskAt) return std::nullopt;
  LevelReading reading;
  for (std::size_t ch = 0; ch < reading.db.size(); ++ch) {
    reading.db[ch] =
        LevelRawToDb(LevelRawValue(payload[3 * ch], payload[3 * ch + 1], payload[3 * ch + 2]));
  }
  reading.limiterMask = payload[kMaskAt];
  return reading;
}

bool LimiterLampOn(uint8_t limiterMask, int outputIndex, uint8_t compRatio) {
  // The mask holds eight bits, so any index outside 0..7 leaves the lamp off.
  if (outputIndex < 0 || outputIndex >= 8) return false;
  return (limiterMask >> outputIndex & 1u) != 0 && compRatio != 0;
}

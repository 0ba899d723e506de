// The processor's level reply, decoded: one level per channel and the mask of
// outputs whose limiter is acting; and the mapping of a level onto a meter.
//
// Reply payload: three bytes b0 b1 b2 per channel in channel order, then one
// byte whose bit j says output j's limiter is acting. A channel's raw value is
// b1 b0 b2 00 read as a big-endian 32-bit number; all three bytes 0xFF mean
// silence (raw 0). Level in dB = 20 log10((raw + 1e-6) / 2^27).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "model_config.h"

// A level that shows an empty meter (what the meters are reset to).
inline constexpr double kEmptyMeterDb = -69.0;

uint32_t LevelRawValue(uint8_t b0, uint8_t b1, uint8_t b2);
double LevelRawToDb(uint32_t raw);

// Meter position 0..100: 0 below -68 dB, 100 above -18 dB, else two steps a
// dB from -68 dB, truncated (-24.08 dB -> 87).
int LevelBarPosition(double db);

struct LevelReading {
  std::array<double, model::kChannelCount> db{};
  uint8_t limiterMask = 0;
};
// Nothing when the payload is too short for every channel and the mask.
std::optional<LevelReading> DecodeLevelReply(std::span<const uint8_t> payload);

// Whether output j's limiter lamp is lit: its bit is set and its compressor
// ratio is not 0 ("1.0", which does not limit).
bool LimiterLampOn(uint8_t limiterMask, int outputIndex, uint8_t compRatio);

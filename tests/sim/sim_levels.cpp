#include "tests/sim/sim_levels.h"

#include <algorithm>
#include <cmath>

#include "tests/sim/simulated_processor.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMiddleDb = -37.0;
constexpr double kSwingDb = 31.0;     // -68 dB to -6 dB
constexpr double kLimiterDb = -12.0;  // an output above this is limiting

double LevelDb(int channel, unsigned tick) {
  // Periods of 3 s and more, a little apart, so the meters do not move as one.
  const double period = 60.0 + 13.0 * channel;
  const double phase = 0.137 * channel;
  return kMiddleDb + kSwingDb * std::sin(2.0 * kPi * (tick / period + phase));
}

// A level as the processor reports it: 2^27 is 0 dB; the value travels as
// b1 b0 b2 00 (big-endian), so its lowest byte is lost.
void PutLevel(double db, std::uint8_t* bytes) {
  const double raw = std::ldexp(std::pow(10.0, db / 20.0), 27);
  const auto value = static_cast<std::uint32_t>(std::clamp(raw, 256.0, 4294967040.0));
  bytes[0] = static_cast<std::uint8_t>(value >> 16);
  bytes[1] = static_cast<std::uint8_t>(value >> 24);
  bytes[2] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

Bytes SimMovingLevels(const SimModel& model, unsigned tick) {
  Bytes payload(model.LevelReplySize(), 0);
  std::uint8_t limiters = 0;
  for (int ch = 0; ch < model.Channels(); ++ch) {
    const double db = LevelDb(ch, tick);
    PutLevel(db, &payload[3 * static_cast<std::size_t>(ch)]);
    if (model.IsOutput(ch) && db > kLimiterDb)
      limiters = static_cast<std::uint8_t>(limiters | 1u << model.SideIndex(ch));
  }
  payload.back() = limiters;
  return payload;
}

void SimApplyMovingLevels(SimulatedProcessor& sim, unsigned tick) {
  const Bytes levels = SimMovingLevels(sim.Model(), tick);
  for (int ch = 0; ch < sim.Model().Channels(); ++ch) {
    const std::size_t at = 3 * static_cast<std::size_t>(ch);
    sim.SetChannelLevel(ch, levels[at], levels[at + 1], levels[at + 2]);
  }
  sim.SetLimiterMask(levels.back());
}

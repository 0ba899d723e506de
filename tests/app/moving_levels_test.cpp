// The simulated processor's moving levels, taken from its level reply and
// read as the editor reads them: every meter travels over most of its scale,
// and each output's limiter lamp lights now and then, only while that output
// is loud.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "app/level_decoding.h"
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/lcmd.h"
#include "model_config.h"
#include "tests/sim/sim_levels.h"
#include "tests/sim/simulated_processor.h"

namespace {

// Polls the simulated processor for twenty seconds of ticks and records each channel's lowest and
// highest bar position, together with how often each output's limiter lamp is lit.
TEST(MovingLevels, MetersSweepTheirScaleAndLimitersActWhileLoud) {
  SimulatedProcessor sim(*SimModel::FromName(model::kBuildName));
  // A single encoded level request is reused on every tick; each tick moves the levels first, so
  // every reply shows a new state.
  const Bytes request = LCmd::Encode(CM_MCS_CMD(1, CMD_GET_LEVELS), 1);
  std::array<int, model::kChannelCount> lowest{}, highest{};
  // Lowest starts at 100 and highest at 0, so the first reading sets both; each channel is later
  // required to reach 100 exactly and to fall to 10 or below.
  lowest.fill(100);
  std::array<int, model::kOutputCount> limiting{};
  // With a tick of 50 ms, for example, this gives 20000 / 50 = 400 polls.
  constexpr unsigned kTicks = 20 * 1000 / kSimLevelTickMs;  // twenty seconds
  for (unsigned tick = 0; tick < kTicks; ++tick) {
    SimApplyMovingLevels(sim, tick);
    const std::vector<Bytes> replies = sim.HandleFrame(request);
    ASSERT_EQ(replies.size(), 1u);
    const std::optional<LevelReading> reading = DecodeLevelReply(LCmd(replies[0]).GetPayload());
    ASSERT_TRUE(reading.has_value());
    for (int ch = 0; ch < model::kChannelCount; ++ch) {
      const int bar = LevelBarPosition(reading->db[static_cast<std::size_t>(ch)]);
      lowest[static_cast<std::size_t>(ch)] = std::min(lowest[static_cast<std::size_t>(ch)], bar);
      highest[static_cast<std::size_t>(ch)] = std::max(highest[static_cast<std::size_t>(ch)], bar);
    }
    // No bit above the output count may be set; with 8 outputs, bit 8 and above must stay clear.
    EXPECT_EQ(reading->limiterMask >> model::kOutputCount, 0) << "tick " << tick;
    for (int out = 0; out < model::kOutputCount; ++out) {
      if (!LimiterLampOn(reading->limiterMask, out, 1)) continue;
      ++limiting[static_cast<std::size_t>(out)];
      const double db = reading->db[static_cast<std::size_t>(model::kInputCount + out)];
      // The lamp may only be lit while that output's level is above -18 dB; the output's level
      // sits after all the inputs in db.
      EXPECT_GT(db, -18.0) << "output " << out << " limits while quiet, tick " << tick;
    }
  }
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    EXPECT_LE(lowest[static_cast<std::size_t>(ch)], 10) << "channel " << ch;
    EXPECT_EQ(highest[static_cast<std::size_t>(ch)], 100) << "channel " << ch;
  }
  for (int out = 0; out < model::kOutputCount; ++out) {
    EXPECT_GT(limiting[static_cast<std::size_t>(out)], 0) << "output " << out;
    // Each limiter must act at least once but on fewer than half of the ticks, so a lamp that
    // stays lit fails as well.
    EXPECT_LT(limiting[static_cast<std::size_t>(out)], static_cast<int>(kTicks) / 2)
        << "output " << out;
  }
}

}  // namespace

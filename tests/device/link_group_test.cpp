/*
 * Checks how a channel's link group is picked from per-channel link masks: SideLinkGroup within
 * one side's masks, and LinkGroup over all channels, where outputs number their bits from the
 * first output.
 */
#include "device/link_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "model_config.h"

// Each case is one side's masks and a position; a position outside the masks, negative included,
// gives 0.
TEST(LinkGroup, RuleAndFallbackOverOneSide) {
  struct Case {
    const char* what;
    std::vector<uint16_t> masks;
    int channel;
    uint16_t group;
  };
  const Case cases[] = {
      {"own bit only", {0x1, 0x2, 0x4, 0x8}, 2, 0x4},
      {"own mask holds its bit", {0x1, 0x6, 0x6, 0x8}, 2, 0x6},
      {"member takes the first lower mask holding it", {0x7, 0x0, 0x0, 0x8}, 2, 0x7},
      {"first holder wins over a later one", {0x5, 0x4, 0x0, 0x8}, 2, 0x5},
      {"nobody holds it: the channel just below", {0x1, 0x2, 0x0, 0x8}, 2, 0x2},
      {"nobody holds it, below is empty too", {0x1, 0x0, 0x0, 0x8}, 2, 0x0},
      {"first channel without its bit keeps its own mask", {0x6, 0x6, 0x4, 0x8}, 0, 0x6},
      {"first channel with an empty mask", {0x0, 0x2, 0x4, 0x8}, 0, 0x0},
      {"last of eight", {0xF0, 0, 0, 0, 0xF0, 0, 0, 0}, 7, 0xF0},
      {"position outside the side", {0x1, 0x2}, 2, 0x0},
      {"negative position", {0x1, 0x2}, -1, 0x0},
  };
  for (const auto& c : cases) EXPECT_EQ(SideLinkGroup(c.masks, c.channel), c.group) << c.what;
}

TEST(LinkGroup, OutputsLookOnlyAtOutputMasks) {
  std::vector<uint16_t> masks(model::kChannelCount, 0);
  const int out0 = model::kInputCount;
  // Input 0 holds bit 1 too, but bit 1 on the output side means output 1.
  masks[0] = 0x3;
  masks[out0] = 0x1;
  masks[out0 + 1] = 0x0;
  // Output 1's own mask is 0 and output 0's 0x1 lacks bit 1, so no output holds it and the
  // fallback applies.
  EXPECT_EQ(LinkGroup(masks, out0 + 1), 0x1);  // falls back to output 0's mask
  // Input 1's mask is 0, so it takes input 0's 0x3, which holds bit 1.
  EXPECT_EQ(LinkGroup(masks, 1), 0x3);
  EXPECT_EQ(LinkGroup(masks, model::kChannelCount), 0);
  EXPECT_EQ(LinkGroup(std::vector<uint16_t>(2, 1), 0), 0);  // too few masks
}

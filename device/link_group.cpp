/*
 * Finds a channel's link group: LinkGroup cuts the channel's own side out of the full mask list,
 * and SideLinkGroup picks which mask of that side describes the group.
 */
#include "device/link_group.h"

#include "device/channel_index.h"

uint16_t SideLinkGroup(std::span<const uint16_t> sideMasks, int indexInSide) {
  if (indexInSide < 0 || static_cast<std::size_t>(indexInSide) >= sideMasks.size()) return 0;
  const uint16_t ownBit = static_cast<uint16_t>(1u << indexInSide);
  const uint16_t own = sideMasks[static_cast<std::size_t>(indexInSide)];
  if (own & ownBit) return own;
  if (indexInSide == 0) return own;
  // Example: masks {0b0101, 0, 0}, index 2. Its own mask lacks bit 2, and channel 0's mask holds
  // that bit, so the result is 0b0101.
  for (int k = 0; k < indexInSide; ++k) {
    if (sideMasks[static_cast<std::size_t>(k)] & ownBit) return sideMasks[static_cast<std::size_t>(k)];
  }
  return sideMasks[static_cast<std::size_t>(indexInSide - 1)];
}

uint16_t LinkGroup(std::span<const uint16_t> channelMasks, int ch) {
  // The size check keeps the side's subspan inside the span.
  if (!IsValidChannel(ch) || channelMasks.size() < static_cast<std::size_t>(model::kChannelCount))
    return 0;
  const auto side = channelMasks.subspan(static_cast<std::size_t>(SideFirstChannel(ch)),
                                         static_cast<std::size_t>(SideChannelCount(ch)));
  return SideLinkGroup(side, SideIndex(ch));
}

// Link groups. Each channel has a link mask over its own side (bit k = channel
// k of that side). A channel's group is its own mask when that holds its own
// bit; otherwise the mask of the first lower channel of the side that holds
// it; otherwise the mask of the channel just below (the first channel of a
// side keeps its own mask, which then need not contain the channel itself).
#pragma once
#include <cstdint>
#include <span>

// sideMasks: the link masks of one side in order; indexInSide: the channel's
// position on that side. Returns 0 for a position outside the span.
uint16_t SideLinkGroup(std::span<const uint16_t> sideMasks, int indexInSide);

// channelMasks: the link masks of every channel in ChannelIndex order (this
// build's counts). Returns the group mask over ch's side, 0 for an invalid ch.
uint16_t LinkGroup(std::span<const uint16_t> channelMasks, int ch);

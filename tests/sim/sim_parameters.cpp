/*
 * Applies parameter commands and channel copies in place to an image laid out by SimModel,
 * spreading settings over link groups. A group is a 16-bit mask of side indexes read from
 * link-mask words. SimLinkGroup finds the mask covering a channel, Members adds the channel's own
 * bit, and ForEachMember turns the mask back into channel numbers of the same side. A group
 * therefore never crosses between inputs and outputs. Every channel command's payload starts with
 * the channel number.
 */
#include "tests/sim/sim_parameters.h"

#include <algorithm>
#include <functional>

#include "device/command_codes.h"

namespace {

std::uint16_t OwnBit(const SimModel& m, int ch) {
  return static_cast<std::uint16_t>(1u << m.SideIndex(ch));
}

// Unlike SimGetWord, this has no bounds check; each caller tests the payload size first.
std::uint16_t Word(const Bytes& p, std::size_t at) {
  return static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8));
}

// Calls write(c) for every channel c of ch's side whose bit is in mask.
void ForEachMember(const SimModel& m, int ch, std::uint16_t mask,
                   const std::function<void(int)>& write) {
  // Bits at or above the side's channel count are ignored, so mask 0xFFFF on a model with 2 inputs
  // reaches only channels 0 and 1.
  for (int k = 0; k < m.SideCount(ch); ++k) {
    if (mask & (1u << k)) write(m.SideFirst(ch) + k);
  }
}

// With word 0x0005, turning bit 1 on gives 0x0007 and turning bit 0 off gives 0x0004.
void SetBit(Bytes& image, std::size_t offset, int bit, bool on) {
  std::uint16_t word = SimGetWord(image, offset);
  const auto b = static_cast<std::uint16_t>(1u << bit);
  word = on ? static_cast<std::uint16_t>(word | b) : static_cast<std::uint16_t>(word & ~b);
  SimPutWord(image, offset, word);
}

std::uint16_t OwnMask(const SimModel& m, const Bytes& image, int ch) {
  return SimGetWord(image, m.LinkMask(ch));
}

// The channels a channel parameter goes to: the addressed channel and the
// rest of its link group. The addressed channel always takes the value, even
// when the group found for it lacks its bit, so that what was sent for a
// channel is what that channel holds.
std::uint16_t Members(const SimModel& m, const Bytes& image, int ch) {
  return static_cast<std::uint16_t>(SimLinkGroup(m, image, ch) | OwnBit(m, ch));
}

}  // namespace

// Example on 4x8 outputs with masks Out1 0x0003, Out2 0x0000, Out3 0x0004. Out2's own mask lacks
// bit 1 but Out1's mask holds it, so Out2's group is 0x0003. Out3's own mask holds bit 2, so its
// group is 0x0004.
std::uint16_t SimLinkGroup(const SimModel& m, const Bytes& image, int ch) {
  std::uint16_t mask = OwnMask(m, image, ch);
  if (mask & OwnBit(m, ch)) return mask;
  for (int c = m.SideFirst(ch); c < ch; ++c) {
    mask = OwnMask(m, image, c);
    if (mask & OwnBit(m, ch)) return mask;
  }
  return mask;  // the channel just below, or the first channel's own mask
}

bool SimApplyParameter(const SimModel& m, Bytes& image, std::uint8_t code, const Bytes& p) {
  // A wrongly sized image is rejected before any write, since every offset below assumes the
  // model's layout.
  if (image.size() != m.ImageSize()) return false;
  // Work mode names no channel. Its two payload bytes are widened to words, so payload {3, 7}
  // stores 0x0003 and 0x0007.
  if (code == CMD_WORK_MODE) {
    if (p.size() < 2) return false;
    SimPutWord(image, m.TestSource(), p[0]);
    SimPutWord(image, m.SineFreqIndex(), p[1]);
    return true;
  }
  // Every other code addresses channel p[0], and a number past the model's channels is rejected
  // here for all of them.
  if (p.empty() || !m.IsChannel(p[0])) return false;
  const int ch = p[0];
  switch (code) {
    case CMD_COMP: {
      if (p.size() < 9 || !m.IsOutput(ch)) return false;
      // Payload bytes 1 to 8 are copied as they are into each member's 8-byte compressor block.
      ForEachMember(m, ch, Members(m, image, ch), [&](int c) {
        std::copy(p.begin() + 1, p.begin() + 9, image.begin() + static_cast<long>(m.Comp(c)));
      });
      return true;
    }
    case CMD_LOW_PASS:
    case CMD_HIGH_PASS: {
      if (p.size() < 4) return false;
      const bool low = code == CMD_LOW_PASS;
      ForEachMember(m, ch, Members(m, image, ch), [&](int c) {
        const std::size_t x = m.Crossover(c);
        // High pass sets the first crossover word and byte 4; low pass sets the second word and
        // byte 5. Setting one leaves the other alone.
        SimPutWord(image, x + (low ? 2 : 0), Word(p, 1));
        image[x + (low ? 5 : 4)] = p[3];
      });
      return true;
    }
    case CMD_PEQ: {
      // The band is checked against the addressed channel's band count. Members share its side, so
      // they have the same count.
      if (p.size() < 9 || p[1] >= m.BandCount(ch)) return false;
      const int band = p[1];
      ForEachMember(m, ch, Members(m, image, ch), [&](int c) {
        // Bytes 2 to 7 fill the band. Byte 8 is not stored in the band; it sets that band's bit in
        // the member's band-bypass word.
        std::copy(p.begin() + 2, p.begin() + 8,
                  image.begin() + static_cast<long>(m.PeqBand(c, band)));
        SetBit(image, m.BandBypassMask(c), band, p[8] != 0);
      });
      return true;
    }
    case CMD_GATE: {
      if (p.size() < 9 || !m.IsInput(ch)) return false;
      ForEachMember(m, ch, Members(m, image, ch), [&](int c) {
        std::copy(p.begin() + 1, p.begin() + 9, image.begin() + static_cast<long>(m.Gate(c)));
      });
      return true;
    }
    case CMD_GAIN:
    // Both take a little-endian word from payload bytes 1 and 2.
    case CMD_DELAY: {
      if (p.size() < 3) return false;
      ForEachMember(m, ch, Members(m, image, ch), [&](int c) {
        SimPutWord(image, code == CMD_GAIN ? m.Gain(c) : m.Delay(c), Word(p, 1));
      });
      return true;
    }
    case CMD_POLARITY: {
      if (p.size() < 2) return false;
      ForEachMember(m, ch, Members(m, image, ch),
                    [&](int c) { SimPutWord(image, m.Polarity(c), p[1]); });
      return true;
    }
    case CMD_MUTE: {
      if (p.size() < 2) return false;
      ForEachMember(m, ch, Members(m, image, ch),
                    [&](int c) { SetBit(image, m.MuteMask(c), m.SideIndex(c), p[1] != 0); });
      return true;
    }
    // Written for the addressed channel only. The single payload byte leaves the word's high byte
    // 0.
    case CMD_MATRIX: {
      if (p.size() < 2 || !m.IsOutput(ch)) return false;
      SimPutWord(image, m.Matrix(ch), p[1]);
      return true;
    }
    case CMD_LINK: {
      if (p.size() < 2) return false;
      // Changes only this channel's mask, which reshapes the groups that later commands find
      // without touching other channels' words.
      SimPutWord(image, m.LinkMask(ch), p[1]);
      return true;
    }
    case CMD_EQ_BYPASS: {
      // Like mute, the whole EQ of every channel in the group goes off or on.
      if (p.size() < 2) return false;
      // Applied to every member, each setting its own bit in the side's shared EQ-bypass word.
      ForEachMember(m, ch, Members(m, image, ch),
                    [&](int c) { SetBit(image, m.EqBypassMask(c), m.SideIndex(c), p[1] != 0); });
      return true;
    }
    case CMD_CHANNEL_NAME: {
      // The eight name bytes are stored exactly as sent, and only the addressed channel gets them.
      if (p.size() < 1 + SimModel::kChannelNameSize) return false;
      std::copy(p.begin() + 1, p.begin() + 1 + SimModel::kChannelNameSize,
                image.begin() + static_cast<long>(m.Name(ch)));
      return true;
    }
    default:
      return false;
  }
}

// A cross-side copy is refused, since input and output records differ in size and layout.
bool SimCopyChannel(const SimModel& m, Bytes& image, int src, int dst) {
  if (image.size() != m.ImageSize() || !m.IsChannel(src) || !m.IsChannel(dst)) return false;
  if (m.IsInput(src) != m.IsInput(dst)) return false;
  const bool input = m.IsInput(src);
  // The processing part of a record: inputs from the gate to the delay,
  // outputs from the crossover to the delay.
  const std::size_t first = input ? SimModel::kInGate : SimModel::kOutCrossover;
  const std::size_t end = input ? SimModel::kInLink : SimModel::kOutLink;
  const Bytes source = image;  // members may include src itself
  // The group is dst's, not src's, and dst's own bit is not added, unlike with parameter commands.
  // Copying Out1 to Out3 with group 0x0006 writes Out2 and Out3, and src is skipped when it is a
  // member.
  ForEachMember(m, dst, SimLinkGroup(m, source, dst), [&](int c) {
    if (c == src) return;
    SimPutWord(image, m.BandBypassMask(c), SimGetWord(source, m.BandBypassMask(src)));
    const int srcBit = m.SideIndex(src);
    // Only src's own bit of the shared mute and EQ-bypass words is read and moved to c's bit
    // position.
    SetBit(image, m.MuteMask(c), m.SideIndex(c),
           (SimGetWord(source, m.MuteMask(src)) >> srcBit) & 1u);
    SetBit(image, m.EqBypassMask(c), m.SideIndex(c),
           (SimGetWord(source, m.EqBypassMask(src)) >> srcBit) & 1u);
    // Copies [first, end): bytes 8 to 57 for inputs, 10 to 71 for outputs. The name, and for
    // outputs the matrix, lie before first, and the link mask starts at end, so all three stay.
    std::copy(source.begin() + static_cast<long>(m.ChannelBase(src) + first),
              source.begin() + static_cast<long>(m.ChannelBase(src) + end),
              image.begin() + static_cast<long>(m.ChannelBase(c) + first));
  });
  return true;
}

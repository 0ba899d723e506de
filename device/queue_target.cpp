/*
 * Decides whether two command frames set the same thing. Frames hold the command code at byte 5,
 * the payload from byte 6 and a three-byte tail.
 */
#include "device/queue_target.h"

#include <algorithm>
#include <cstddef>

#include "device/command_codes.h"

namespace {

constexpr std::size_t kCodeByte = 5;
constexpr std::size_t kPayloadStart = 6;
constexpr std::size_t kTailSize = 3;  // 10 03 check

// How many leading payload bytes name what a command sets; -1: the whole
// payload.
int AddressBytes(CommandCode code) {
  switch (code) {
    case CMD_PEQ:
      return 2;  // channel, band
    case CMD_COMP:
    case CMD_LOW_PASS:
    case CMD_HIGH_PASS:
    case CMD_GAIN:
    case CMD_MUTE:
    case CMD_POLARITY:
    case CMD_DELAY:
    case CMD_MATRIX:
    case CMD_LINK:
    case CMD_EQ_BYPASS:
    case CMD_CHANNEL_NAME:
    case CMD_GATE:
      return 1;  // channel
    case CMD_WORK_MODE:
      return 0;
    default:
      return -1;
  }
}

// Needs a frame of at least 9 bytes; SameQueueTarget checks this before calling.
std::size_t PayloadSize(const Bytes& frame) { return frame.size() - kPayloadStart - kTailSize; }

}  // namespace

bool SameQueueTarget(const Bytes& a, const Bytes& b) {
  // Frames too short to hold a code and a tail never match.
  if (a.size() < kPayloadStart + kTailSize || b.size() < kPayloadStart + kTailSize) return false;
  if (a[kCodeByte] != b[kCodeByte]) return false;
  const int address = AddressBytes(a[kCodeByte]);
  // Codes without an address must match in size and in every payload byte.
  if (address < 0) {
    return PayloadSize(a) == PayloadSize(b) &&
           std::equal(a.begin() + kPayloadStart, a.end() - kTailSize, b.begin() + kPayloadStart);
  }
  const std::size_t n = static_cast<std::size_t>(address);
  // For CMD_PEQ only channel and band are compared, so two band settings with different values
  // still match; CMD_WORK_MODE gives n = 0, so any two such frames match.
  if (PayloadSize(a) < n || PayloadSize(b) < n) return false;
  return std::equal(a.begin() + kPayloadStart, a.begin() + kPayloadStart + n,
                    b.begin() + kPayloadStart);
}

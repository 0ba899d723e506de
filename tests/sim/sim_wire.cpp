#include "tests/sim/sim_wire.h"

#include "device/lcmd.h"

namespace {

// A reply record: the codec's record with a payload given whole.
class SimReplyRecord : public LCmd {
 public:
  SimReplyRecord(std::uint8_t deviceId, std::uint8_t code, const Bytes& payload)
      : LCmd(deviceId, code) {
    for (std::uint8_t b : payload) Append(b);
  }
};

constexpr std::size_t kReplyIdByte = 2;
constexpr std::size_t kRequestIdByte = 3;
constexpr std::size_t kLengthByte = 4;
// A frame is its length byte plus the six header bytes before the code and the
// tail of three.
constexpr std::size_t kFrameSizeBeyondLength = 8;

}  // namespace

std::optional<SimRequest> SimParseRequest(const Bytes& frame) {
  // Only a whole frame whose length byte describes exactly these bytes is a
  // request; anything else is noise on the line and gets no answer.
  const std::size_t size = frame.size();
  if (size < LCmd::kMinFrameSize || size != frame[kLengthByte] + kFrameSizeBeyondLength ||
      frame[0] != 0x10 || frame[1] != 0x02 || frame[size - 3] != 0x10 ||
      frame[size - 2] != 0x03) {
    return std::nullopt;
  }
  const LCmd decoded(frame);
  return SimRequest{frame[kRequestIdByte], decoded.GetCode(), decoded.GetPayload()};
}

Bytes SimEncodeReply(std::uint8_t deviceId, std::uint8_t code, const Bytes& payload,
                     SimCheckByte rule) {
  Bytes frame = LCmd::Encode(SimReplyRecord(deviceId, code, payload), 1);
  // The codec writes requests (0 in byte 2, the ID in byte 3); a reply names
  // the answering unit in byte 2. Fold the change into the check byte.
  frame.back() ^= static_cast<std::uint8_t>(frame[kReplyIdByte] ^ deviceId);
  frame[kReplyIdByte] = deviceId;
  if (rule == SimCheckByte::Other) {
    // The XOR from the device ID on, leaving out the 10 02 start.
    frame.back() = XorOfBytes(frame.data() + kReplyIdByte, frame.size() - 1 - kReplyIdByte);
  }
  return frame;
}

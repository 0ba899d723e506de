#include "device/lcmd.h"

#include <algorithm>

namespace {
constexpr uint8_t kDle = 0x10;
constexpr uint8_t kStx = 0x02;
constexpr uint8_t kEtx = 0x03;
constexpr std::size_t kPayloadOffset = 6;

bool HasFrameShape(const uint8_t* frame, std::size_t size) {
  // Byte 5 (the code) must exist to be read.
  return size >= kPayloadOffset && frame[0] == kDle && frame[1] == kStx &&
         frame[size - 3] == kDle && frame[size - 2] == kEtx;
}
}  // namespace

LCmd::LCmd() = default;

LCmd::LCmd(uint8_t deviceId, uint8_t code) : deviceId_(deviceId), code_(code) {}

LCmd::LCmd(const uint8_t* frame, std::size_t size, int framed) {
  if (frame == nullptr || size == 0) return;
  if (framed == 0) {
    payload_.assign(frame, frame + size);
    return;
  }
  const bool valid = HasFrameShape(frame, size);
  // A valid frame's payload ends where its tail starts, so a length byte that
  // claims more than the frame holds cannot pull the tail in as data.
  const std::size_t end = valid ? size - 3 : size;
  const std::size_t len = size > 4 ? frame[4] : 0;
  const std::size_t wanted = len > 1 ? len - 1 : 0;
  if (end > kPayloadOffset) {
    const std::size_t count = std::min(wanted, end - kPayloadOffset);
    payload_.assign(frame + kPayloadOffset, frame + kPayloadOffset + count);
  }
  if (valid) {
    deviceId_ = frame[2];
    code_ = frame[5];
  } else {
    deviceId_ = 0;
    code_ = frame[0];
  }
}

LCmd::LCmd(const Bytes& frame, int framed) : LCmd(frame.data(), frame.size(), framed) {}

LCmd::~LCmd() = default;

uint8_t LCmd::GetDeviceId() const { return deviceId_; }
uint8_t LCmd::GetCode() const { return code_; }
const Bytes& LCmd::GetPayload() const { return payload_; }

Bytes LCmd::Encode(const LCmd& record, int mode) {
  // A longer payload could not be described by the length byte and would make
  // every receiver misframe the stream; the records never build one.
  const std::size_t count = std::min(record.payload_.size(), kMaxPayload);
  if (mode == 0) {
    return Bytes(record.payload_.begin(), record.payload_.begin() + count);
  }
  Bytes out;
  out.reserve(count + kFrameOverhead);
  out.insert(out.end(), {kDle, kStx, 0x00, record.deviceId_, static_cast<uint8_t>(count + 1),
                         record.code_});
  out.insert(out.end(), record.payload_.begin(), record.payload_.begin() + count);
  out.insert(out.end(), {kDle, kEtx});
  out.push_back(XorOfBytes(out.data(), out.size()));
  return out;
}

uint8_t XorOfBytes(const uint8_t* bytes, std::size_t count) {
  uint8_t check = 0;
  for (std::size_t i = 0; i < count; ++i) check ^= bytes[i];
  return check;
}

bool CheckByteMatches(const Bytes& frame) {
  return !frame.empty() && XorOfBytes(frame.data(), frame.size() - 1) == frame.back();
}

void LCmd::Append(uint8_t b) { payload_.push_back(b); }

void LCmd::AppendWord(uint16_t w) {
  payload_.push_back(static_cast<uint8_t>(w & 0xFF));
  payload_.push_back(static_cast<uint8_t>(w >> 8));
}

// A command record: device ID, command code and payload. Requests are built by
// the CM_MCS_ records and encoded into a link frame; replies are decoded from
// a received frame back into an LCmd.
//
// Link frame: 10 02 00 id len code payload... 10 03 check, where
// len = payload length + 1 and check = XOR of every preceding byte. There is
// no escaping: receivers find the end by the length byte.
#pragma once
#include <cstddef>
#include <cstdint>

#include "device/bytes.h"

class LCmd {
 public:
  // Largest payload a frame can describe (len = payload + 1 fits one byte).
  static constexpr std::size_t kMaxPayload = 254;
  // Header (10 02 00 id len code) and tail (10 03 check) around the payload:
  // a frame is payload + 9 = len + 8 bytes.
  static constexpr std::size_t kFrameOverhead = 9;
  static constexpr std::size_t kMinFrameSize = kFrameOverhead;

  LCmd();                                // device ID 0, code 0, empty payload
  LCmd(uint8_t deviceId, uint8_t code);  // empty payload
  // Decodes received bytes. framed = 1: a whole link frame. A frame passes when
  // it starts with 10 02 and ends with 10 03 + check byte (the check byte is
  // not verified): device ID = byte 2, code = byte 5, payload = len - 1 bytes
  // from byte 6. Anything else decodes with device ID 0 and byte 0 as its
  // code, which no processor can have sent. framed = 0: the bytes are a bare
  // payload (device ID 0, code 0). Never reads outside [frame, frame + size),
  // whatever the length byte says.
  LCmd(const uint8_t* frame, std::size_t size, int framed = 1);
  explicit LCmd(const Bytes& frame, int framed = 1);
  virtual ~LCmd();

  uint8_t GetDeviceId() const;
  uint8_t GetCode() const;
  const Bytes& GetPayload() const;

  // mode 1: the whole link frame; mode 0: the payload bytes alone.
  static Bytes Encode(const LCmd& record, int mode = 1);

 protected:
  void Append(uint8_t b);
  void AppendWord(uint16_t w);  // low byte first

 private:
  uint8_t deviceId_ = 0;
  uint8_t code_ = 0;
  Bytes payload_;
};

// The XOR of `count` bytes: the check byte of a frame whose check byte would
// follow them.
uint8_t XorOfBytes(const uint8_t* bytes, std::size_t count);

// Whether a received frame (at least its check byte long) ends with the XOR
// of every byte before it. Decoding does not ask: the codec takes a frame
// whatever its check byte holds, and whoever takes a reply decides what a
// mismatch means.
bool CheckByteMatches(const Bytes& frame);

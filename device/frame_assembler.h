// Cuts a received byte stream into link frames. Shared by every transport:
// push whatever bytes arrived, then pop whole frames until none is left.
//
// A frame starts with 10 02, is len + 8 bytes long where len is its byte 4,
// and ends with 10 03 + check byte. The end is found from the length byte
// only, since 10 may occur anywhere inside a frame. The check byte is not
// verified (the decoder leaves it to the processor's own convention).
//
// Resynchronisation: bytes before a 10 02 start are skipped. A start whose
// length byte is 0 (shorter than any frame) or whose 10 03 tail is missing at
// the place its length gives is not a frame: the assembler drops its first
// byte and searches again from the next one, so a real frame hidden inside
// the rejected bytes still comes out.
//
// Bounds: the assembler holds at most kMaxPending unframed bytes and
// kMaxReady complete frames. Push takes bytes as long as room can be made and
// drops the rest (it returns how many it took); room runs out only while
// kMaxReady frames are waiting to be popped.
//
// Not thread-safe: a transport guards it with its own lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "device/bytes.h"

class FrameAssembler {
 public:
  static constexpr std::size_t kMaxFrameSize = 255 + 8;
  static constexpr std::size_t kMaxPending = 4 * kMaxFrameSize;
  static constexpr std::size_t kMaxReady = 32;

  // Takes received bytes; returns how many were taken (the rest is dropped).
  std::size_t Push(const uint8_t* data, std::size_t size);
  // The oldest complete frame, or nothing when no frame is complete.
  std::optional<Bytes> Pop();
  // Forgets pending bytes and complete frames.
  void Reset();

 private:
  // Moves every complete frame at the front of pending_ into ready_ and drops
  // what cannot start a frame, until pending_ holds only the beginning of a
  // possible frame or ready_ is full.
  void Scan();

  Bytes pending_;
  std::deque<Bytes> ready_;
};

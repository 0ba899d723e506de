/*
 * Push and Pop both run Scan, which moves finished frames from pending_ into ready_, so bytes held
 * back while ready_ was full are framed as soon as a frame is popped.
 */
#include "device/frame_assembler.h"

#include <algorithm>

namespace {
constexpr uint8_t kDle = 0x10;
constexpr uint8_t kStx = 0x02;
constexpr uint8_t kEtx = 0x03;
constexpr std::size_t kLengthOffset = 4;
constexpr std::size_t kOverhead = 8;
}  // namespace

std::size_t FrameAssembler::Push(const uint8_t* data, std::size_t size) {
  if (data == nullptr) return 0;
  std::size_t taken = 0;
  while (taken < size) {
    // Scan after each chunk shrinks pending_, so the loop takes more only while room keeps
    // reappearing.
    const std::size_t room = kMaxPending - pending_.size();
    if (room == 0) break;
    const std::size_t chunk = std::min(room, size - taken);
    pending_.insert(pending_.end(), data + taken, data + taken + chunk);
    taken += chunk;
    Scan();
  }
  return taken;
}

std::optional<Bytes> FrameAssembler::Pop() {
  if (ready_.empty()) return std::nullopt;
  Bytes frame = std::move(ready_.front());
  ready_.pop_front();
  Scan();  // frames held back while ready_ was full
  return frame;
}

void FrameAssembler::Reset() {
  pending_.clear();
  ready_.clear();
}

void FrameAssembler::Scan() {
  std::size_t pos = 0;  // start of the candidate frame in pending_
  const std::size_t size = pending_.size();
  while (pos < size && ready_.size() < kMaxReady) {
    if (pending_[pos] != kDle) {
      // Jumps straight to the next 10, or to the end when there is none, in which case everything
      // scanned is erased below.
      pos = std::find(pending_.begin() + pos, pending_.end(), kDle) - pending_.begin();
      continue;
    }
    if (pos + 1 >= size) break;  // a lone 10 at the end may start a frame
    if (pending_[pos + 1] != kStx) {
      ++pos;
      continue;
    }
    if (pos + kLengthOffset >= size) break;  // length byte not here yet
    const std::size_t len = pending_[pos + kLengthOffset];
    if (len == 0) {
      ++pos;
      continue;
    }
    const std::size_t frameSize = len + kOverhead;
    if (size - pos < frameSize) break;  // wait for the rest
    // With len 3 the frame is 11 bytes: 10 03 at offsets 8 and 9, the check byte at 10.
    if (pending_[pos + len + 5] != kDle || pending_[pos + len + 6] != kEtx) {
      ++pos;
      continue;
    }
    ready_.emplace_back(pending_.begin() + pos, pending_.begin() + pos + frameSize);
    pos += frameSize;
  }
  // Bytes before pos are framed or discarded; the rest waits for the next Push or Pop.
  pending_.erase(pending_.begin(), pending_.begin() + std::min(pos, size));
}

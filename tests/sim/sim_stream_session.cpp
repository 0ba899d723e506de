#include "tests/sim/sim_stream_session.h"

#include <algorithm>
#include <thread>
#include <utility>

SimStreamSession::SimStreamSession(SimulatedProcessor& sim, Writer writer)
    : sim_(sim), writer_(std::move(writer)) {}

bool SimStreamSession::Feed(const std::uint8_t* data, std::size_t size) {
  while (true) {
    const std::size_t taken = assembler_.Push(data, size);
    data += taken;
    size -= taken;
    bool popped = false;
    while (std::optional<Bytes> frame = assembler_.Pop()) {
      popped = true;
      if (!Answer(*frame)) return false;
    }
    // The assembler only refuses bytes while complete frames wait; once they
    // are answered it takes the rest.
    if (size == 0 || !popped) return true;
  }
}

namespace {
using Clock = std::chrono::steady_clock;

// The time `bytes` take on a serial line at `baud`, ten bits a byte.
Clock::duration LineTime(std::size_t bytes, unsigned baud) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(10.0 * static_cast<double>(bytes) / baud));
}
}  // namespace

bool SimStreamSession::Answer(const Bytes& request) {
  // On a serial line the request has only fully arrived after its bytes'
  // time; the sender wrote them all at once.
  const unsigned baud = sim_.Faults().baud;
  if (baud > 0) std::this_thread::sleep_for(LineTime(request.size(), baud));
  const std::vector<Bytes> replies = sim_.HandleFrame(request);
  if (replies.empty()) return true;
  const SimFaults faults = sim_.Faults();
  if (faults.replyDelay.count() > 0) std::this_thread::sleep_for(faults.replyDelay);
  for (const Bytes& reply : replies) {
    if (faults.mergeReplies && held_.empty()) {
      held_ = reply;
      continue;
    }
    Bytes out = std::move(held_);
    held_.clear();
    out.insert(out.end(), reply.begin(), reply.end());
    if (!faults.replyPrefix.empty() &&
        !writer_(faults.replyPrefix.data(), faults.replyPrefix.size())) {
      return false;
    }
    if (!Write(out, faults)) return false;
  }
  return true;
}

bool SimStreamSession::Write(const Bytes& bytes, const SimFaults& faults) {
  if (faults.baud > 0) return WritePaced(bytes, faults.baud);
  if (faults.splitChunk == 0) return writer_(bytes.data(), bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += faults.splitChunk) {
    if (at > 0 && faults.splitPause.count() > 0) std::this_thread::sleep_for(faults.splitPause);
    const std::size_t n = std::min(faults.splitChunk, bytes.size() - at);
    if (!writer_(bytes.data() + at, n)) return false;
  }
  return true;
}

bool SimStreamSession::WritePaced(const Bytes& bytes, unsigned baud) {
  // Each piece goes out when its last byte would have crossed the line, in
  // pieces of about a millisecond, after whatever the line still carries.
  const std::size_t piece = std::max<std::size_t>(1, baud / 10 / 1000);
  const Clock::time_point start = std::max(Clock::now(), lineFreeAt_);
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::size_t n = std::min(piece, bytes.size() - at);
    std::this_thread::sleep_until(start + LineTime(at + n, baud));
    if (!writer_(bytes.data() + at, n)) return false;
  }
  lineFreeAt_ = start + LineTime(bytes.size(), baud);
  return true;
}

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

bool SimStreamSession::Answer(const Bytes& request) {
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
  if (faults.splitChunk == 0) return writer_(bytes.data(), bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += faults.splitChunk) {
    if (at > 0 && faults.splitPause.count() > 0) std::this_thread::sleep_for(faults.splitPause);
    const std::size_t n = std::min(faults.splitChunk, bytes.size() - at);
    if (!writer_(bytes.data() + at, n)) return false;
  }
  return true;
}

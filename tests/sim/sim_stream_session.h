// Carries the simulated processor over any byte stream: assembles requests
// from the bytes received, hands each to the processor and writes its replies
// with the stream faults applied (delay, split, merge, serial-line pace). The
// TCP and pseudo-terminal servers use one per connection; a fake device can
// use one with its own writer.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "device/bytes.h"
#include "device/frame_assembler.h"
#include "tests/sim/simulated_processor.h"

class SimStreamSession {
 public:
  // Writes bytes to the stream; false when the stream is gone.
  using Writer = std::function<bool(const std::uint8_t* data, std::size_t size)>;

  SimStreamSession(SimulatedProcessor& sim, Writer writer);

  // Takes received bytes and answers every complete request among them.
  // Returns false once a write has failed.
  bool Feed(const std::uint8_t* data, std::size_t size);
  bool Feed(const Bytes& data) { return Feed(data.data(), data.size()); }

 private:
  bool Answer(const Bytes& request);
  bool Write(const Bytes& bytes, const SimFaults& faults);
  bool WritePaced(const Bytes& bytes, unsigned baud);

  SimulatedProcessor& sim_;
  Writer writer_;
  FrameAssembler assembler_;
  Bytes held_;  // a reply kept back to go out with the next one
  // With a baud rate set: when the line is done with the last reply byte.
  std::chrono::steady_clock::time_point lineFreeAt_{};
};

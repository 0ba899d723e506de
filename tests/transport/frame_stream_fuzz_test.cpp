// Randomised streams through the frame assembler and the decoder, and through
// the receive path of every transport, meant to run under the address and
// undefined-behaviour sanitizers. Fixed seeds, bounded counts: every run
// checks the same streams. None of this depends on the processor model, so
// it runs in one build only.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/frame_assembler.h"
#include "device/hid_report.h"
#include "device/lcmd.h"
#include "device/net_transport.h"
#include "device/serial_transport.h"
#include "device/usb_transport.h"
#include "model_config.h"
#include "tests/transport/stream_maker.h"
#include "tests/transport/test_owner.h"

namespace {

constexpr int kStreams = 1'000'000;
constexpr uint32_t kSeed = 0x5EED'F4A3;
// Streams through a running transport: each ends with a hand-off to the
// owner's thread, so they cost more than the assembler's alone.
constexpr int kNetStreams = 20'000;
constexpr int kUsbStreams = 20'000;
constexpr int kSerialStreams = 10'000;

bool ModelIndependentRunsHere() { return std::string(model::kBuildName) == "4x8"; }

// Feeds the stream in random chunks, popping after each as a transport does.
std::vector<Bytes> Feed(FrameAssembler& assembler, const Bytes& stream, StreamMaker& maker) {
  std::vector<Bytes> out;
  std::size_t pos = 0;
  while (pos < stream.size()) {
    const std::size_t chunk = std::min(stream.size() - pos, maker.ChunkSize());
    EXPECT_EQ(assembler.Push(stream.data() + pos, chunk), chunk);
    pos += chunk;
    while (auto frame = assembler.Pop()) out.push_back(std::move(*frame));
  }
  return out;
}

TEST(FrameStreamFuzz, AssemblerAndDecoderSurviveAnyStream) {
  if (!ModelIndependentRunsHere()) GTEST_SKIP() << "model-independent: runs in the 4x8 build";
  StreamMaker maker(kSeed);
  int validSent = 0;
  for (int n = 0; n < kStreams; ++n) {
    // Valid frames with noise between them: every one must come out, in
    // order, and nothing else.
    const bool clean = n % 2 == 0;
    std::vector<Bytes> expected;
    const Bytes stream = maker.Stream(clean, &expected);

    FrameAssembler assembler;
    std::vector<Bytes> frames = Feed(assembler, stream, maker);
    for (const Bytes& f : frames) ExpectWellFormed(f);
    if (clean) {
      validSent += static_cast<int>(expected.size());
      ASSERT_EQ(frames, expected) << "stream " << n;
    } else if (maker.Below(16) == 0) {
      // After a quiet gap longer than any frame every false start has been
      // settled, so a frame sent then is found whatever came before.
      Bytes tail(FrameAssembler::kMaxFrameSize, 0x00);
      const Bytes last = maker.ValidFrame();
      tail.insert(tail.end(), last.begin(), last.end());
      frames = Feed(assembler, tail, maker);
      ASSERT_FALSE(frames.empty()) << "stream " << n;
      EXPECT_EQ(frames.back(), last) << "stream " << n;
    }

    // The decoder on raw bytes of any length, from an exactly sized buffer.
    const Bytes raw = n % 3 == 0 ? maker.DamagedFrame() : maker.RandomBytes(16);
    auto exact = std::make_unique<uint8_t[]>(raw.size());
    std::copy(raw.begin(), raw.end(), exact.get());
    const LCmd decoded(exact.get(), raw.size());
    ASSERT_LE(decoded.GetPayload().size(), raw.size());
  }
  EXPECT_GT(validSent, kStreams);
}

// A frame no stream contains: it marks the end of one stream's frames.
Bytes Sentinel(uint32_t n) {
  Bytes f = {0x10, 0x02, 0x00, 0x01, 0x05, 0x7E};
  for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(n >> (8 * i)));
  f.insert(f.end(), {0x10, 0x03, 0x00});
  return f;
}

// Runs streams through one transport's receive path and checks what reaches
// its owner.
class ReceivePathFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ModelIndependentRunsHere()) GTEST_SKIP() << "model-independent: runs in the 4x8 build";
    owner_.onFrame = [this](const Bytes& frame, uint32_t) { done_ = frame == sentinel_; };
  }

  // Waits until the sentinel of stream n has come through and returns every
  // frame the owner got for the stream, the sentinel included.
  std::vector<Bytes> FramesUpTo(uint32_t n) {
    sentinel_ = Sentinel(n);
    done_ = false;
    EXPECT_TRUE(owner_.PumpUntil([this] { return done_; })) << "stream " << n;
    return owner_.TakeFrames();
  }

  void Settle(LinkTransport& transport) { transport.SetKeepAliveInterval(600'000); }

  TestOwner owner_;
  Bytes sentinel_;
  bool done_ = false;
};

// Stream transports get any bytes; a run of zeros longer than any frame, then
// the sentinel, follows each stream. Clean streams must come out whole.
template <typename Write>
void RunStreams(int count, uint32_t seed, Write write,
                const std::function<std::vector<Bytes>(uint32_t)>& framesUpTo) {
  StreamMaker maker(seed);
  for (int n = 0; n < count; ++n) {
    const bool clean = n % 2 == 0;
    std::vector<Bytes> expected;
    Bytes stream = maker.Stream(clean, &expected);
    stream.insert(stream.end(), FrameAssembler::kMaxFrameSize, 0x00);
    const Bytes sentinel = Sentinel(static_cast<uint32_t>(n));
    stream.insert(stream.end(), sentinel.begin(), sentinel.end());
    expected.push_back(sentinel);
    for (std::size_t pos = 0; pos < stream.size();) {
      const std::size_t chunk = std::min(stream.size() - pos, maker.ChunkSize());
      write(stream.data() + pos, chunk);
      pos += chunk;
    }
    const std::vector<Bytes> frames = framesUpTo(static_cast<uint32_t>(n));
    for (const Bytes& f : frames) ExpectWellFormed(f);
    if (clean) {
      ASSERT_EQ(frames, expected) << "stream " << n;
    } else {
      ASSERT_FALSE(frames.empty()) << "stream " << n;
      ASSERT_EQ(frames.back(), sentinel) << "stream " << n;
    }
  }
}

TEST_F(ReceivePathFuzz, NetworkTransportGetsEveryFrameOfAnyRead) {
  LNetProc transport(owner_);
  CloseOnExit closeTransport(transport);
  ASSERT_TRUE(transport.Open());
  Settle(transport);
  RunStreams(
      kNetStreams, kSeed + 1,
      [&](const uint8_t* bytes, std::size_t length) { transport.Deliver(bytes, length); },
      [this](uint32_t n) { return FramesUpTo(n); });
}

TEST_F(ReceivePathFuzz, SerialTransportGetsEveryFrameOfTheLine) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  char slave[128];
  ASSERT_EQ(ptsname_r(master, slave, sizeof slave), 0);
  LCommProc transport(owner_);
  CloseOnExit closeTransport(transport);
  ASSERT_TRUE(transport.Open(slave));
  Settle(transport);
  RunStreams(
      kSerialStreams, kSeed + 2,
      [&](const uint8_t* bytes, std::size_t length) {
        while (length > 0) {
          const ssize_t n = write(master, bytes, length);
          ASSERT_GT(n, 0);
          bytes += n;
          length -= static_cast<std::size_t>(n);
        }
      },
      [this](uint32_t n) { return FramesUpTo(n); });
  transport.Close();
  close(master);
}

// HID input reports: frames are cut out of reports, so whatever a report
// holds, exactly the frames FrameFromHidReport finds come out, in order.
TEST_F(ReceivePathFuzz, UsbTransportGetsTheFrameOfEveryReport) {
  LUsbProc transport(owner_);
  CloseOnExit closeTransport(transport);
  ASSERT_TRUE(transport.Open());
  Settle(transport);
  StreamMaker maker(kSeed + 3);
  constexpr int kReport = 64;
  constexpr int kLargestPayload = kReport - 9;
  for (int n = 0; n < kUsbStreams; ++n) {
    std::vector<Bytes> expected;
    const int reports = 1 + maker.Below(6);
    for (int r = 0; r < reports; ++r) {
      Bytes report;
      switch (maker.Below(4)) {
        case 0: report = maker.ValidFrame(kLargestPayload); break;
        case 1: report = maker.DamagedFrame(kLargestPayload); break;
        case 2: report = maker.RandomBytes(kReport); break;
        default: {
          report = maker.ValidFrame(kLargestPayload - 8);
          const Bytes junk = maker.RandomBytes(8);
          report.insert(report.end(), junk.begin(), junk.end());
          break;
        }
      }
      if (maker.Below(4) != 0) report.resize(kReport, 0);  // as the device pads them
      auto exact = std::make_unique<uint8_t[]>(report.size());
      std::copy(report.begin(), report.end(), exact.get());
      if (const auto frame = FrameFromHidReport(exact.get(), report.size())) {
        expected.push_back(*frame);
        transport.Deliver(frame->data(), frame->size());
      }
    }
    const Bytes sentinel = Sentinel(static_cast<uint32_t>(n));
    transport.Deliver(sentinel.data(), sentinel.size());
    expected.push_back(sentinel);
    const std::vector<Bytes> frames = FramesUpTo(static_cast<uint32_t>(n));
    for (const Bytes& f : frames) ExpectWellFormed(f);
    ASSERT_EQ(frames, expected) << "stream " << n;
  }
}

}  // namespace

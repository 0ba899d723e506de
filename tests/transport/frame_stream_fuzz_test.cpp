// Randomised streams through the frame assembler and the decoder, meant to run
// under the address and undefined-behaviour sanitizers. Fixed seed, bounded
// count: every run checks the same streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "device/frame_assembler.h"
#include "device/lcmd.h"

namespace {

constexpr int kStreams = 1'000'000;
constexpr uint32_t kSeed = 0x5EED'F4A3;

class StreamMaker {
 public:
  explicit StreamMaker(uint32_t seed) : rng_(seed) {}

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  uint8_t AnyByte() { return static_cast<uint8_t>(Below(256)); }

  // Bytes that contain no 10 and so can never start or end a frame.
  Bytes Noise(int maxLength) {
    Bytes out(Below(maxLength + 1));
    for (uint8_t& b : out) {
      b = AnyByte();
      if (b == 0x10) b = 0x11;
    }
    return out;
  }

  // A well-formed frame; its payload may hold any bytes, 10 03 included.
  Bytes ValidFrame() {
    const int payload = Below(8) == 0 ? Below(255) : Below(12);
    Bytes f = {0x10, 0x02, AnyByte(), AnyByte(), static_cast<uint8_t>(payload + 1), AnyByte()};
    for (int i = 0; i < payload; ++i) f.push_back(Below(4) == 0 ? 0x10 : AnyByte());
    f.push_back(0x10);
    f.push_back(0x03);
    f.push_back(AnyByte());  // the check byte is not verified
    return f;
  }

  // A frame cut short, with a corrupted byte or with any length byte.
  Bytes DamagedFrame() {
    Bytes f = ValidFrame();
    switch (Below(4)) {
      case 0: f.resize(Below(static_cast<int>(f.size()))); break;
      case 1: f[Below(static_cast<int>(f.size()))] = AnyByte(); break;
      case 2: f[4] = AnyByte(); break;
      default: f[4] = 0; break;
    }
    return f;
  }

  Bytes RandomBytes(int maxLength) {
    Bytes out(Below(maxLength + 1));
    for (uint8_t& b : out) b = Below(3) == 0 ? 0x10 : AnyByte();
    return out;
  }

 private:
  std::mt19937 rng_;
};

// What a complete frame handed out by the assembler must look like.
void ExpectWellFormed(const Bytes& frame) {
  ASSERT_GE(frame.size(), LCmd::kMinFrameSize);
  ASSERT_LE(frame.size(), FrameAssembler::kMaxFrameSize);
  EXPECT_EQ(frame[0], 0x10);
  EXPECT_EQ(frame[1], 0x02);
  EXPECT_EQ(frame.size(), frame[4] + 8u);
  EXPECT_EQ(frame[frame.size() - 3], 0x10);
  EXPECT_EQ(frame[frame.size() - 2], 0x03);
  const LCmd decoded(frame);
  EXPECT_EQ(decoded.GetCode(), frame[5]);
  EXPECT_EQ(decoded.GetPayload().size(), frame[4] - 1u);
}

// Short reads mostly, with an occasional long one.
std::size_t ChunkSize(StreamMaker& maker) {
  return 1 + maker.Below(maker.Below(8) == 0 ? 300 : 16);
}

// Feeds the stream in random chunks, popping after each as a transport does.
std::vector<Bytes> Feed(FrameAssembler& assembler, const Bytes& stream, StreamMaker& maker) {
  std::vector<Bytes> out;
  std::size_t pos = 0;
  while (pos < stream.size()) {
    const std::size_t chunk = std::min(stream.size() - pos, ChunkSize(maker));
    EXPECT_EQ(assembler.Push(stream.data() + pos, chunk), chunk);
    pos += chunk;
    while (auto frame = assembler.Pop()) out.push_back(std::move(*frame));
  }
  return out;
}

}  // namespace

TEST(FrameStreamFuzz, AssemblerAndDecoderSurviveAnyStream) {
  StreamMaker maker(kSeed);
  int validSent = 0;
  for (int n = 0; n < kStreams; ++n) {
    // Valid frames with noise between them: every one must come out, in
    // order, and nothing else.
    const bool clean = n % 2 == 0;
    Bytes stream;
    std::vector<Bytes> expected;
    const int pieces = 1 + maker.Below(5);
    for (int p = 0; p < pieces; ++p) {
      const Bytes noise = maker.Noise(6);
      stream.insert(stream.end(), noise.begin(), noise.end());
      Bytes piece;
      if (clean || maker.Below(2) == 0) {
        piece = maker.ValidFrame();
        if (clean) expected.push_back(piece);
      } else {
        piece = maker.Below(2) == 0 ? maker.DamagedFrame() : maker.RandomBytes(24);
      }
      stream.insert(stream.end(), piece.begin(), piece.end());
    }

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

// Random and damaged byte streams of link frames, for the randomised tests of
// the frame assembler, the decoder and the transports' receive paths.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "device/frame_assembler.h"
#include "device/lcmd.h"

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
  Bytes ValidFrame(int maxPayload = 254) {
    const int payload =
        std::min(maxPayload, Below(8) == 0 ? Below(255) : Below(12));
    Bytes f = {0x10, 0x02, AnyByte(), AnyByte(), static_cast<uint8_t>(payload + 1), AnyByte()};
    for (int i = 0; i < payload; ++i) f.push_back(Below(4) == 0 ? 0x10 : AnyByte());
    f.push_back(0x10);
    f.push_back(0x03);
    f.push_back(AnyByte());  // the check byte is not verified
    return f;
  }

  // A frame cut short, with a corrupted byte or with any length byte.
  Bytes DamagedFrame(int maxPayload = 254) {
    Bytes f = ValidFrame(maxPayload);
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

  // Short reads mostly, with an occasional long one.
  std::size_t ChunkSize() { return 1 + Below(Below(8) == 0 ? 300 : 16); }

  // A stream of one to five pieces with noise between them. A clean stream
  // holds only valid frames (listed in `expected`); otherwise pieces may be
  // damaged frames or random bytes, and `expected` stays empty.
  Bytes Stream(bool clean, std::vector<Bytes>* expected) {
    Bytes stream;
    const int pieces = 1 + Below(5);
    for (int p = 0; p < pieces; ++p) {
      const Bytes noise = Noise(6);
      stream.insert(stream.end(), noise.begin(), noise.end());
      Bytes piece;
      if (clean || Below(2) == 0) {
        piece = ValidFrame();
        if (clean) expected->push_back(piece);
      } else {
        piece = Below(2) == 0 ? DamagedFrame() : RandomBytes(24);
      }
      stream.insert(stream.end(), piece.begin(), piece.end());
    }
    return stream;
  }

 private:
  std::mt19937 rng_;
};

// What a complete frame handed out of any receive path must look like.
inline void ExpectWellFormed(const Bytes& frame) {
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

#include "device/frame_assembler.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/frame_test_util.h"

namespace {

class FrameAssemblerTest : public testing::Test {
 protected:
  void Push(const Bytes& bytes) { taken_ += assembler_.Push(bytes.data(), bytes.size()); }
  std::vector<Bytes> PopAll() {
    std::vector<Bytes> out;
    while (auto frame = assembler_.Pop()) out.push_back(*frame);
    return out;
  }

  FrameAssembler assembler_;
  std::size_t taken_ = 0;
  const Bytes hello_ = MakeFrame(0x01, 0x00, 0x10, {});
  // 10 03 and 10 02 inside the payload must not end or restart the frame.
  const Bytes page_ = MakeFrame(0x01, 0x00, 0x24, {0x03, 0x10, 0x03, 0x10, 0x02, 0x10});
};

TEST_F(FrameAssemblerTest, FrameSplitIntoSingleBytesCompletesOnItsLastByte) {
  for (std::size_t i = 0; i < page_.size(); ++i) {
    Push({page_[i]});
    if (i + 1 < page_.size()) {
      EXPECT_FALSE(assembler_.Pop().has_value()) << "after byte " << i;
    }
  }
  EXPECT_EQ(PopAll(), std::vector<Bytes>{page_});
}

TEST_F(FrameAssemblerTest, MergedFramesComeOutInOrder) {
  Push(Concat({page_, hello_, page_}));
  EXPECT_EQ(PopAll(), (std::vector<Bytes>{page_, hello_, page_}));
}

TEST_F(FrameAssemblerTest, GarbageBeforeAFrameIsSkipped) {
  // Stray 10s and a 10 10 02 start.
  Push(Concat({{0x00, 0x10, 0x10, 0x05, 0x03, 0x10}, page_, {0x10, 0x10}, hello_}));
  EXPECT_EQ(PopAll(), (std::vector<Bytes>{page_, hello_}));
}

// Eight bytes with length 0 would be a frame shorter than any real one; the
// assembler must not wait on it or swallow the reply that follows.
TEST_F(FrameAssemblerTest, LengthZeroResynchronises) {
  Push({0x10, 0x02, 0x00, 0x01, 0x00, 0x01, 0x10, 0x03});
  Push(hello_);
  EXPECT_EQ(PopAll(), std::vector<Bytes>{hello_});
  Push(page_);
  EXPECT_EQ(PopAll(), std::vector<Bytes>{page_});
}

// A false start whose length covers a real frame: the tail does not match, so
// the search restarts just after the false 10 and finds the real frame.
TEST_F(FrameAssemblerTest, FrameInsideARejectedFalseStartStillComesOut) {
  const Bytes falseStart = {0x10, 0x02, 0x00, 0x01, 0x0C, 0x99};
  Push(Concat({falseStart, hello_, Bytes(20, 0x00)}));
  EXPECT_EQ(PopAll(), std::vector<Bytes>{hello_});
}

TEST_F(FrameAssemblerTest, WrongTailIsDroppedWithoutLosingTheNextFrame) {
  Bytes broken = page_;
  broken.at(broken.size() - 2) = 0x04;  // checked: GCC 12 cannot tell the copy is not empty
  Push(Concat({broken, hello_}));
  EXPECT_EQ(PopAll(), std::vector<Bytes>{hello_});
}

TEST_F(FrameAssemblerTest, OverlongJunkIsBoundedAndAFrameAfterItComesOut) {
  Bytes junk(10 * FrameAssembler::kMaxPending, 0x10);
  for (std::size_t i = 0; i < junk.size(); i += 3) junk[i] = 0x02;
  Push(junk);
  EXPECT_EQ(taken_, junk.size());  // nothing waits, so nothing is dropped
  EXPECT_TRUE(PopAll().empty());
  Push(hello_);
  EXPECT_EQ(PopAll(), std::vector<Bytes>{hello_});
}

TEST_F(FrameAssemblerTest, LongestFrameIsAssembled) {
  const Bytes longest = MakeFrame(0x01, 0x00, 0x24, Bytes(254, 0x10));
  ASSERT_EQ(longest.size(), FrameAssembler::kMaxFrameSize);
  Push(Concat({{0x55}, longest}));
  EXPECT_EQ(PopAll(), std::vector<Bytes>{longest});
}

// With frames left unpopped the assembler stops taking bytes instead of
// growing; whatever it took still comes out as whole frames, in order.
TEST_F(FrameAssemblerTest, UnpoppedFramesBoundTheInput) {
  Bytes many;
  for (int i = 0; i < 300; ++i) many.insert(many.end(), hello_.begin(), hello_.end());
  Push(many);
  EXPECT_LT(taken_, many.size());
  const std::vector<Bytes> frames = PopAll();
  EXPECT_EQ(frames.size(), taken_ / hello_.size());
  for (const Bytes& f : frames) EXPECT_EQ(f, hello_);
}

TEST_F(FrameAssemblerTest, ResetForgetsAPartialFrame) {
  Push(Bytes(page_.begin(), page_.begin() + 5));
  assembler_.Reset();
  Push(hello_);
  EXPECT_EQ(PopAll(), std::vector<Bytes>{hello_});
}

}  // namespace

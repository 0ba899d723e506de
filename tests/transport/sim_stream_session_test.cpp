// The simulated processor on a byte stream: requests cut anywhere still get
// answered, and the stream faults shape the writes as they say.
#include "tests/sim/sim_stream_session.h"

#include <gtest/gtest.h>

#include <chrono>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/frame_assembler.h"
#include "device/lcmd.h"
#include "model_config.h"

namespace {

constexpr uint8_t kId = 1;

class SimSession : public testing::Test {
 protected:
  SimulatedProcessor sim{*SimModel::FromName(model::kBuildName)};
  std::vector<Bytes> writes;
  bool writerWorks = true;
  std::vector<std::chrono::steady_clock::time_point> writeTimes;
  SimStreamSession session{sim, [this](const uint8_t* data, size_t size) {
                             writes.emplace_back(data, data + size);
                             writeTimes.push_back(std::chrono::steady_clock::now());
                             return writerWorks;
                           }};

  static Bytes Frame(const LCmd& r) { return LCmd::Encode(r, 1); }

  // The codes of the frames found in everything written so far.
  std::vector<int> WrittenCodes() const {
    FrameAssembler assembler;
    std::vector<int> codes;
    for (const Bytes& w : writes) {
      assembler.Push(w.data(), w.size());
      while (auto frame = assembler.Pop()) codes.push_back(LCmd(*frame).GetCode());
    }
    return codes;
  }
};

TEST_F(SimSession, AnswersRequestsCutAnywhereAndRunTogether) {
  Bytes stream = {0x00, 0x10, 0x77};  // line noise first
  for (const LCmd& r : {LCmd(CM_MCS_CMD(kId, CMD_HELLO)), LCmd(CM_MCS_CMD(kId, CMD_IDENTIFY)),
                        LCmd(CM_MCS_GAIN(kId, 0, 0x1003))}) {
    const Bytes f = Frame(r);
    stream.insert(stream.end(), f.begin(), f.end());
  }
  for (uint8_t b : stream) ASSERT_TRUE(session.Feed(&b, 1));
  EXPECT_EQ(WrittenCodes(), (std::vector<int>{CMD_HELLO, CMD_IDENTIFY, CMD_ACK}));
  EXPECT_EQ(writes.size(), 3u);  // one write per reply

  writes.clear();
  ASSERT_TRUE(session.Feed(stream));
  EXPECT_EQ(WrittenCodes(), (std::vector<int>{CMD_HELLO, CMD_IDENTIFY, CMD_ACK}));
}

TEST_F(SimSession, SplitWritesEachReplyInPieces) {
  SimFaults f;
  f.splitChunk = 4;
  f.splitPause = std::chrono::milliseconds(0);
  sim.SetFaults(f);
  ASSERT_TRUE(session.Feed(Frame(CM_MCS_CMD(kId, CMD_HELLO))));
  ASSERT_EQ(writes.size(), 3u);  // 9 bytes as 4 + 4 + 1
  EXPECT_EQ(writes[0].size(), 4u);
  EXPECT_EQ(writes[2].size(), 1u);
  EXPECT_EQ(WrittenCodes(), std::vector<int>{CMD_HELLO});
}

TEST_F(SimSession, MergeHoldsAReplyUntilTheNextOne) {
  SimFaults f;
  f.mergeReplies = true;
  sim.SetFaults(f);
  ASSERT_TRUE(session.Feed(Frame(CM_MCS_CMD(kId, CMD_HELLO))));
  EXPECT_TRUE(writes.empty());
  ASSERT_TRUE(session.Feed(Frame(CM_MCS_CMD(kId, CMD_SYNC))));
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(WrittenCodes(), (std::vector<int>{CMD_HELLO, CMD_SYNC}));
  // With merging off again, a held reply goes out with the next one.
  ASSERT_TRUE(session.Feed(Frame(CM_MCS_CMD(kId, CMD_HELLO))));
  sim.ClearFaults();
  ASSERT_TRUE(session.Feed(Frame(CM_MCS_CMD(kId, CMD_KEEP_ALIVE))));
  EXPECT_EQ(writes.size(), 2u);
  EXPECT_EQ(WrittenCodes(), (std::vector<int>{CMD_HELLO, CMD_SYNC, CMD_HELLO, CMD_ACK}));
}

TEST_F(SimSession, DelayHoldsTheReplyBack) {
  SimFaults f;
  f.replyDelay = std::chrono::milliseconds(60);
  sim.SetFaults(f);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(session.Feed(Frame(CM_MCS_CMD(kId, CMD_HELLO))));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  EXPECT_EQ(writes.size(), 1u);
  // Requests without a reply are not delayed.
  const auto again = std::chrono::steady_clock::now();
  ASSERT_TRUE(session.Feed(Frame(CM_MCS_CMD(kId, CMD_DISCONNECT))));
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(60));
}

// At a set baud rate the bytes take a serial line's time: the request's
// before the answer, then each piece of the reply no sooner than its last
// byte would have crossed the line. The bytes themselves are unchanged.
TEST_F(SimSession, BaudRatePacesRequestAndReplyAsASerialLine) {
  using namespace std::chrono;
  const Bytes request = Frame(CM_MCS_CMD(kId, CMD_GET_LEVELS));
  ASSERT_TRUE(session.Feed(request));
  ASSERT_EQ(writes.size(), 1u);
  const Bytes unpaced = writes[0];
  writes.clear();
  writeTimes.clear();

  for (const unsigned baud : {9600u, 115200u}) {
    SCOPED_TRACE(baud);
    SimFaults f;
    f.baud = baud;
    sim.SetFaults(f);
    const auto lineTime = [baud](size_t bytes) {
      return duration<double>(10.0 * static_cast<double>(bytes) / baud);
    };
    writes.clear();
    writeTimes.clear();
    const auto start = steady_clock::now();
    ASSERT_TRUE(session.Feed(request));
    Bytes joined;
    for (size_t i = 0; i < writes.size(); ++i) {
      joined.insert(joined.end(), writes[i].begin(), writes[i].end());
      EXPECT_GE(writeTimes[i] - start, lineTime(request.size() + joined.size()))
          << "piece " << i << " came out before its bytes could have crossed the line";
    }
    EXPECT_EQ(joined, unpaced);
    EXPECT_GT(writes.size(), 1u);
  }
}

TEST_F(SimSession, ReportsAFailedWrite) {
  writerWorks = false;
  EXPECT_FALSE(session.Feed(Frame(CM_MCS_CMD(kId, CMD_HELLO))));
}

}  // namespace

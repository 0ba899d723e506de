// The transports' shared behaviour, each against the simulated processor over
// its own line: loopback TCP, the fake HID device, a pseudo-terminal. Opens
// sockets and terminals: run under tools/test.sh (loopback-only namespace).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/net_transport.h"
#include "tests/transport/transport_rig.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr uint8_t kId = 1;
constexpr auto kLongWait = std::chrono::seconds(20);
// Keep-alive interval for tests that must not see one.
constexpr int kNoKeepAliveMs = 600'000;
constexpr int kPatientTimeOutMs = 10'000;

Bytes Frame(const LCmd& record) { return LCmd::Encode(record, 1); }

// A raw frame of exactly `size` bytes (at least 9).
Bytes FrameOfSize(std::size_t size) {
  Bytes frame = {0x10, 0x02, 0x00, kId, static_cast<uint8_t>(size - 8), CMD_PRESETNAME};
  while (frame.size() < size - 3) frame.push_back('a');
  frame.insert(frame.end(), {0x10, 0x03, 0x00});
  return frame;
}

bool SameRequest(const SimRequest& got, const Bytes& frame) {
  const LCmd sent(frame);
  return got.code == sent.GetCode() && got.payload == sent.GetPayload();
}

std::size_t CountCode(const std::vector<SimRequest>& log, uint8_t code) {
  std::size_t n = 0;
  for (const SimRequest& r : log) n += r.code == code;
  return n;
}

class TransportTest : public ::testing::TestWithParam<LinkKind> {
 protected:
  void SetUp() override { rig_ = OpenRig(); }

  std::unique_ptr<TransportRig> OpenRig() {
    auto rig = std::make_unique<TransportRig>(GetParam());
    std::string error;
    EXPECT_TRUE(rig->Open(&error)) << error;
    if (rig->HasTransport()) {
      rig->Transport().SetKeepAliveInterval(kNoKeepAliveMs);
      // Long enough that a loaded machine never makes a test re-send; tests
      // of the time-out set their own.
      rig->Transport().SetTimeOut(kPatientTimeOutMs);
    }
    return rig;
  }

  bool PumpFrames(TransportRig& rig, std::size_t count) {
    return rig.owner.PumpUntil([&] { return rig.owner.FrameCount() >= count; });
  }

  std::unique_ptr<TransportRig> rig_;
};

TEST_P(TransportTest, RepliesReachTheOwnerOnItsThreadInOrder) {
  const std::thread::id ownerThread = std::this_thread::get_id();
  bool onOwnerThread = true;
  rig_->owner.onFrame = [&](const Bytes&, uint32_t) {
    onOwnerThread = onOwnerThread && std::this_thread::get_id() == ownerThread;
  };
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_IDENTIFY)));
  // The reply waits for the owner's thread: nothing is handled until pumped.
  ASSERT_TRUE(rig_->owner.WaitForTask());
  EXPECT_EQ(rig_->owner.FrameCount(), 0u);

  ASSERT_TRUE(PumpFrames(*rig_, 2));
  const std::vector<Bytes> frames = rig_->owner.Frames();
  EXPECT_EQ(LCmd(frames[0]).GetCode(), CMD_HELLO);
  const LCmd identify(frames[1]);
  EXPECT_EQ(identify.GetCode(), CMD_IDENTIFY);
  EXPECT_EQ(std::string(identify.GetPayload().begin(), identify.GetPayload().end()),
            rig_->sim.Model().identifyText);
  EXPECT_EQ(identify.GetDeviceId(), kId);
  // Each reply comes with the request it answers.
  EXPECT_EQ(rig_->owner.AnsweredRequests(),
            (std::vector<Bytes>{Frame(CM_MCS_CMD(kId, CMD_HELLO)), Frame(CM_MCS_CMD(kId, CMD_IDENTIFY))}));
  EXPECT_TRUE(onOwnerThread);
  EXPECT_TRUE(rig_->owner.Statuses().empty());
}

// Frames handed in while a reply is awaited, and what reaches the processor.
struct QueueCase {
  const char* name;
  std::vector<std::pair<Bytes, uint8_t>> sent;
  std::vector<int> expected;  // indices into sent, in wire order
};

constexpr uint8_t R = LinkTransport::kQueueReplace;
constexpr uint8_t A = LinkTransport::kQueueAppend;

Bytes Gain(uint8_t ch, uint16_t code) { return Frame(CM_MCS_GAIN(kId, ch, code)); }
Bytes Mute(uint8_t ch, uint8_t on) { return Frame(CM_MCS_MUTE(kId, ch, on)); }
Bytes Peq(uint8_t ch, uint8_t band, uint16_t gain) {
  PeqBand peq{};
  peq.gainIndex = gain;
  peq.freqIndex = 170;
  return Frame(CM_MCS_PEQ(kId, ch, band, peq, 0));
}
Bytes Levels() { return Frame(CM_MCS_CMD(kId, CMD_GET_LEVELS)); }
Bytes Page(uint8_t page) { return Frame(CM_MCS_CMD(kId, CMD_READ_PROGRAM_PAGE, page)); }
Bytes WorkMode(uint8_t source) { return Frame(CM_MCS_WORK_MODE(kId, source, 10)); }

TEST_P(TransportTest, ReplaceRuleKeepsOnlyTheNewestValueOfOneSetting) {
  const uint8_t out = static_cast<uint8_t>(rig_->sim.Model().inputs);  // first output
  const std::vector<QueueCase> cases = {
      {"three gains of one channel", {{Gain(0, 1), R}, {Gain(0, 2), R}, {Gain(0, 3), R}}, {2}},
      {"gains of two channels", {{Gain(0, 1), R}, {Gain(1, 2), R}}, {0, 1}},
      {"gain, mute, gain", {{Gain(0, 1), R}, {Mute(0, 1), R}, {Gain(0, 2), R}}, {0, 1, 2}},
      {"one PEQ band twice", {{Peq(out, 1, 100), R}, {Peq(out, 1, 110), R}}, {1}},
      {"two bands of one channel", {{Peq(out, 1, 100), R}, {Peq(out, 2, 110), R}}, {0, 1}},
      {"one band of two channels", {{Peq(out, 1, 100), R}, {Peq(out + 1, 1, 110), R}}, {0, 1}},
      {"appended gain is never replaced", {{Gain(0, 1), A}, {Gain(0, 2), R}}, {0, 1}},
      {"order kept across an appended frame",
       {{Gain(0, 1), R}, {Mute(1, 1), A}, {Gain(0, 2), R}},
       {0, 1, 2}},
      {"appended frames of one setting", {{Gain(0, 1), A}, {Gain(0, 2), A}}, {0, 1}},
      {"level polls", {{Levels(), R}, {Levels(), R}, {Levels(), R}}, {2}},
      {"different pages", {{Page(1), R}, {Page(2), R}, {Page(2), R}}, {0, 2}},
      {"test signal mode", {{WorkMode(1), R}, {WorkMode(2), R}}, {1}},
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    rig_->sim.ClearRequests();
    // The main window sends from inside its reply handler, while the
    // transport is still busy with that reply: everything is queued.
    bool sent = false;
    rig_->owner.onFrame = [&](const Bytes& frame, uint32_t) {
      if (sent || LCmd(frame).GetCode() != CMD_HELLO) return;
      sent = true;
      for (const auto& [bytes, flag] : c.sent) EXPECT_TRUE(rig_->Transport().SendCmd(bytes, flag));
      EXPECT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_SYNC)));  // end marker
    };
    ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
    ASSERT_TRUE(rig_->owner.PumpUntil([&] {
      return CountCode(rig_->sim.Requests(), CMD_SYNC) == 1 && rig_->Transport().QueuedFrames() == 0;
    }));
    std::vector<SimRequest> log = rig_->sim.Requests();
    ASSERT_GE(log.size(), 2u);
    ASSERT_EQ(log.front().code, CMD_HELLO);
    ASSERT_EQ(log.back().code, CMD_SYNC);
    log = std::vector<SimRequest>(log.begin() + 1, log.end() - 1);
    ASSERT_EQ(log.size(), c.expected.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_TRUE(SameRequest(log[i], c.sent[c.expected[i]].first)) << "request " << i;
    }
    rig_->owner.PumpUntil([&] { return rig_->owner.PendingTasks() == 0; });
  }
}

TEST_P(TransportTest, UnansweredRequestIsSentAgainThenReportedLost) {
  struct Case {
    int retries;
    int timeOutMs;
  };
  for (const Case c : {Case{0, 120}, Case{2, 80}, Case{3, 60}}) {
    SCOPED_TRACE("retries " + std::to_string(c.retries));
    auto rig = OpenRig();
    SimFaults silent;
    silent.dropEvery = 1;
    rig->sim.SetFaults(silent);
    rig->Transport().SetRetry(c.retries);
    rig->Transport().SetTimeOut(c.timeOutMs);
    const auto start = Clock::now();
    ASSERT_TRUE(rig->Send(CM_MCS_CMD(7, CMD_HELLO)));
    ASSERT_TRUE(rig->owner.PumpUntil([&] { return !rig->owner.Statuses().empty(); }));
    const auto elapsed = Clock::now() - start;
    const std::vector<OwnerStatus> statuses = rig->owner.Statuses();
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].status, LinkStatus::kNoReply);
    EXPECT_EQ(statuses[0].value, 7u);  // the device ID the request addressed
    // The first write, the re-sends, then the quiet grace time-outs.
    const int timeOuts = 1 + c.retries + rig->LossGrace();
    EXPECT_GE(elapsed, milliseconds(timeOuts * c.timeOutMs));
    // Nothing more goes out after the link was given up.
    rig->owner.PumpFor(milliseconds(3 * c.timeOutMs));
    EXPECT_EQ(CountCode(rig->sim.Requests(), CMD_HELLO), 1u + c.retries);
    const std::size_t writes = rig->Kind() == LinkKind::kSerial ? rig->owner.LogWrites().size()
                                                                 : rig->owner.LineWrites();
    EXPECT_EQ(writes, 1u + c.retries);
    EXPECT_EQ(rig->owner.Statuses().size(), 1u);
  }
}

TEST_P(TransportTest, AnsweredRequestIsNeverSentAgainAndIdleLinkStaysUp) {
  rig_->Transport().SetRetry(2);
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(PumpFrames(*rig_, 1));
  rig_->Transport().SetTimeOut(40);
  rig_->owner.PumpFor(milliseconds(600));  // fifteen time-outs of silence
  EXPECT_EQ(rig_->sim.RequestCount(), 1u);
  EXPECT_EQ(rig_->owner.FrameCount(), 1u);
  EXPECT_TRUE(rig_->owner.Statuses().empty());
  EXPECT_TRUE(rig_->Transport().IsOpen());
}

TEST_P(TransportTest, KeepAliveGoesOutOnlyWhenIdle) {
  LinkTransport& t = rig_->Transport();
  const auto keepAlives = [this] { return CountCode(rig_->sim.Requests(), CMD_KEEP_ALIVE); };
  constexpr int kIntervalMs = 100;
  const auto quietPeriod = milliseconds(6 * kIntervalMs);

  // Busy: a reply waits for the owner, who is not handling it yet.
  t.SetKeepAliveInterval(kIntervalMs);
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(rig_->owner.WaitForTask());
  std::this_thread::sleep_for(quietPeriod);
  EXPECT_EQ(keepAlives(), 0u);

  // Paused: idle, but no keep-alive either.
  t.PauseKeepAlive(true);
  ASSERT_TRUE(PumpFrames(*rig_, 1));
  rig_->owner.PumpFor(quietPeriod);
  EXPECT_EQ(keepAlives(), 0u);

  // Idle and resumed: the keep-alive carries the current device ID and its
  // acknowledgement reaches the owner; the reply time-out stays as set.
  t.SetDeviceId(9);
  t.PauseKeepAlive(false);
  ASSERT_TRUE(rig_->owner.PumpUntil([&] { return keepAlives() >= 1; }));
  ASSERT_TRUE(rig_->owner.PumpUntil([&] {
    const auto frames = rig_->owner.Frames();
    return frames.size() >= 2 && LCmd(frames[1]).GetCode() == CMD_ACK;
  }));
  const std::vector<SimRequest> log = rig_->sim.Requests();
  EXPECT_EQ(log[1].code, CMD_KEEP_ALIVE);
  EXPECT_EQ(log[1].deviceId, 9);
  EXPECT_EQ(t.TimeOut(), kPatientTimeOutMs);
  EXPECT_TRUE(rig_->owner.Statuses().empty());
}

// The keep-alive waits for its own reply with the keep-alive time-out, but a
// request after it is re-sent after the time-out the owner set: a lost reply
// must not cost seconds because the link was idle once.
TEST_P(TransportTest, KeepAliveLeavesTheReplyTimeOutAsSet) {
  LinkTransport& t = rig_->Transport();
  constexpr int kTimeOutMs = 150;
  t.SetTimeOut(kTimeOutMs);
  t.SetRetry(1);
  t.SetKeepAliveInterval(100);
  ASSERT_TRUE(rig_->owner.PumpUntil([&] {
    return rig_->owner.FrameCount() >= 1 && CountCode(rig_->sim.Requests(), CMD_KEEP_ALIVE) >= 1;
  }));
  t.SetKeepAliveInterval(kNoKeepAliveMs);
  SimFaults silent;
  silent.dropEvery = 1;
  rig_->sim.SetFaults(silent);
  const auto start = Clock::now();
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(rig_->owner.PumpUntil([&] { return CountCode(rig_->sim.Requests(), CMD_HELLO) >= 2; }));
  // Well below either keep-alive time-out (2000 and 5000 ms).
  EXPECT_LT(Clock::now() - start, milliseconds(1500));
  EXPECT_EQ(t.TimeOut(), kTimeOutMs);
}

// A garbled length byte announces a frame longer than what follows. When the
// reply time-out passes, those bytes are dropped, so the reply to the
// re-send is read whole instead of being swallowed as the rest of that frame.
TEST_P(TransportTest, APartFrameIsDroppedWhenTheReplyTimeOutPasses) {
  for (const uint8_t flip : {uint8_t{0xF0}, uint8_t{0x20}}) {
    SCOPED_TRACE("length byte ^ " + std::to_string(flip));
    auto rig = OpenRig();
    SimFaults garbled;
    garbled.garbleEvery = 1;
    garbled.garbleOnce = true;
    garbled.garbleOffset = 4;  // the length byte
    garbled.garbleXor = flip;
    rig->sim.SetFaults(garbled);
    rig->Transport().SetRetry(2);
    rig->Transport().SetTimeOut(150);
    ASSERT_TRUE(rig->Send(CM_MCS_CMD(kId, CMD_IDENTIFY)));
    ASSERT_TRUE(rig->owner.PumpUntil(
        [&] { return rig->owner.FrameCount() >= 1 || !rig->owner.Statuses().empty(); }));
    ASSERT_EQ(rig->owner.FrameCount(), 1u);
    EXPECT_EQ(LCmd(rig->owner.Frames()[0]).GetCode(), CMD_IDENTIFY);
    EXPECT_TRUE(rig->owner.Statuses().empty());
    EXPECT_EQ(rig->sim.GarbledReplies(), 1u);
  }
}

// When the owner goes away it has the queued frames written before the
// transport closes: replies no longer wait for the owner (who is not
// handling them any more), and a processor that stopped answering costs no
// more than the limit.
TEST_P(TransportTest, CloseAfterSendingWritesWhatIsQueuedWithinItsLimit) {
  for (uint8_t code : {CMD_HELLO, CMD_IDENTIFY, CMD_DISCONNECT}) ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, code)));
  EXPECT_TRUE(rig_->Transport().CloseAfterSending(20000));
  EXPECT_FALSE(rig_->Transport().IsOpen());
  EXPECT_TRUE(rig_->sim.WaitForCode(CMD_DISCONNECT, 1, kLongWait));
  rig_->owner.PumpFor(milliseconds(50));
  EXPECT_EQ(rig_->owner.FrameCount(), 0u);  // nothing reached the owner that left

  auto rig = OpenRig();
  SimFaults silent;
  silent.dropEvery = 1;
  rig->sim.SetFaults(silent);
  ASSERT_TRUE(rig->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(rig->Send(CM_MCS_CMD(kId, CMD_DISCONNECT)));  // waits behind the hello's reply
  const auto start = Clock::now();
  EXPECT_FALSE(rig->Transport().CloseAfterSending(200));
  EXPECT_GE(Clock::now() - start, milliseconds(200));
  EXPECT_FALSE(rig->Transport().IsOpen());
  EXPECT_EQ(CountCode(rig->sim.Requests(), CMD_DISCONNECT), 0u);
}

// Replies that do not arrive as one clean frame per read.
struct ReplyFaultCase {
  const char* name;
  bool needsStream;  // split and merged replies exist only on a byte stream
  SimFaults faults;
  std::size_t framesPerRequest;
};

SimFaults Split(std::size_t chunk) {
  SimFaults f;
  f.splitChunk = chunk;
  f.splitPause = milliseconds(3);
  return f;
}
SimFaults MergedDuplicates() {
  SimFaults f;
  f.duplicateEvery = 1;
  f.mergeReplies = true;
  return f;
}
SimFaults Prefixed(Bytes noise) {
  SimFaults f;
  f.replyPrefix = std::move(noise);
  return f;
}

TEST_P(TransportTest, RepliesSplitMergedOrAfterNoiseAreAssembled) {
  const std::vector<ReplyFaultCase> cases = {
      {"split into single bytes", true, Split(1), 1},
      {"split into four-byte reads", true, Split(4), 1},
      {"two replies in one read", true, MergedDuplicates(), 2},
      {"garbage before the reply", false, Prefixed({0x00, 0xFF, 0x10, 0x55, 0x03, 0x10}), 1},
      {"a frame of length 0 before the reply", false,
       Prefixed({0x10, 0x02, 0x01, 0x01, 0x00, 0x01, 0x10, 0x03, 0x13}), 1},
  };
  for (const ReplyFaultCase& c : cases) {
    if (c.needsStream && !rig_->IsStream()) continue;
    SCOPED_TRACE(c.name);
    auto rig = OpenRig();
    rig->Transport().SetRetry(0);  // a reply lost in the noise would show as a loss
    rig->sim.SetFaults(c.faults);
    const std::vector<uint8_t> codes = {CMD_HELLO, CMD_IDENTIFY, CMD_GET_LEVELS};
    for (uint8_t code : codes) ASSERT_TRUE(rig->Send(CM_MCS_CMD(kId, code)));
    ASSERT_TRUE(PumpFrames(*rig, codes.size() * c.framesPerRequest));
    const std::vector<Bytes> frames = rig->owner.Frames();
    const std::vector<Bytes> answered = rig->owner.AnsweredRequests();
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(LCmd(frames[i]).GetCode(), codes[i / c.framesPerRequest]) << "frame " << i;
      // A second copy arrives after its request was answered: it answers
      // nothing, and must not be taken for the answer to the next request.
      const Bytes request =
          i % c.framesPerRequest == 0 ? Frame(CM_MCS_CMD(kId, codes[i / c.framesPerRequest])) : Bytes{};
      EXPECT_EQ(answered[i], request) << "frame " << i;
    }
    EXPECT_EQ(LCmd(frames.back()).GetPayload().size(), rig->sim.Model().LevelReplySize());
    // Every reply came through the first time: no re-send, no loss.
    EXPECT_EQ(rig->sim.RequestCount(), codes.size());
    EXPECT_TRUE(rig->owner.Statuses().empty());
  }
}

TEST_P(TransportTest, CloseAbortsAPendingDelivery) {
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_IDENTIFY)));
  ASSERT_TRUE(rig_->owner.WaitForTask());  // the worker now waits for the owner
  rig_->Transport().Close();                // must not wait for that hand-off
  EXPECT_FALSE(rig_->Transport().IsOpen());
  rig_->owner.PumpFor(milliseconds(200));
  EXPECT_EQ(rig_->owner.FrameCount(), 0u);  // the reply of a closed link is dropped
  EXPECT_FALSE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  EXPECT_EQ(rig_->sim.RequestCount(), 1u);  // the queued identify never went out
}

TEST_P(TransportTest, CloseFromInsideTheReplyHandler) {
  rig_->owner.onFrame = [this](const Bytes&, uint32_t) { rig_->Transport().Close(); };
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_IDENTIFY)));
  ASSERT_TRUE(PumpFrames(*rig_, 1));
  EXPECT_FALSE(rig_->Transport().IsOpen());
  rig_->owner.PumpFor(milliseconds(200));
  EXPECT_EQ(rig_->owner.FrameCount(), 1u);
}

TEST_P(TransportTest, LateStatusOfAClosedLinkNeverReachesTheNextOne) {
  SimFaults silent;
  silent.dropEvery = 1;
  rig_->sim.SetFaults(silent);
  rig_->Transport().SetRetry(0);
  rig_->Transport().SetTimeOut(30);
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(rig_->owner.WaitForTask());  // the loss report is on its way
  ASSERT_TRUE(rig_->ReopenTransport());
  rig_->sim.ClearFaults();
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(PumpFrames(*rig_, 1));
  rig_->owner.PumpFor(milliseconds(200));
  EXPECT_TRUE(rig_->owner.Statuses().empty());
  EXPECT_TRUE(rig_->Transport().IsOpen());
}

TEST_P(TransportTest, TransportMayBeDestroyedFromItsStatusHandler) {
  SimFaults silent;
  silent.dropEvery = 1;
  rig_->sim.SetFaults(silent);
  rig_->Transport().SetRetry(1);
  rig_->Transport().SetTimeOut(30);
  rig_->owner.onStatus = [this](LinkStatus, uint32_t) { rig_->Destroy(); };
  ASSERT_TRUE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(rig_->owner.PumpUntil([this] { return !rig_->HasTransport(); }));
  rig_->owner.PumpFor(milliseconds(100));
  EXPECT_EQ(rig_->owner.Statuses().size(), 1u);
}

TEST_P(TransportTest, FramesThatDoNotFitAreRefusedWhole) {
  LinkTransport& t = rig_->Transport();
  const std::size_t largest = std::min<std::size_t>(t.MaxFrameSize(), LCmd::kMaxPayload + 9);
  EXPECT_FALSE(t.SendCmd(Bytes{0x10, 0x02, 0x00, kId, 0x01, CMD_HELLO, 0x10, 0x03}, A));
  EXPECT_FALSE(t.SendCmd(FrameOfSize(t.MaxFrameSize() + 1), A));
  // The largest frame that fits goes out whole and is answered.
  ASSERT_TRUE(t.SendCmd(FrameOfSize(largest), A));
  ASSERT_TRUE(PumpFrames(*rig_, 1));
  const std::vector<SimRequest> log = rig_->sim.Requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].payload.size(), largest - 9);
  t.Close();
  EXPECT_FALSE(rig_->Send(CM_MCS_CMD(kId, CMD_HELLO)));
}

INSTANTIATE_TEST_SUITE_P(Links, TransportTest, ::testing::Values(LinkKind::kNet, LinkKind::kUsb, LinkKind::kSerial),
                         [](const auto& info) { return LinkKindName(info.param); });

}  // namespace

namespace {

// Received bytes wait for the worker in a bounded buffer: what does not fit
// is dropped, never written past it, and the link goes on afterwards.
TEST(TransportReceiveBound, BytesBeyondThePendingBufferAreDropped) {
  TestOwner owner;
  LNetProc transport(owner);
  CloseOnExit closeTransport(transport);
  ASSERT_TRUE(transport.Open());
  transport.SetKeepAliveInterval(kNoKeepAliveMs);
  const Bytes first = Frame(CM_MCS_CMD(kId, CMD_HELLO));
  const Bytes lost = Frame(CM_MCS_CMD(kId, CMD_IDENTIFY));
  const Bytes later = Frame(CM_MCS_CMD(kId, CMD_SYNC));
  Bytes flood = first;
  flood.resize(LinkTransport::kMaxPendingReceive + 1000, 0x00);
  flood.insert(flood.end(), lost.begin(), lost.end());
  transport.Deliver(flood.data(), flood.size());  // one read: taken up to the bound
  ASSERT_TRUE(owner.PumpUntil([&] { return owner.FrameCount() == 1; }));
  // The worker has taken everything pending by now: there is room again.
  transport.Deliver(later.data(), later.size());
  ASSERT_TRUE(owner.PumpUntil([&] { return owner.FrameCount() == 2; }));
  owner.PumpFor(milliseconds(100));
  EXPECT_EQ(owner.Frames(), (std::vector<Bytes>{first, later}));
}

}  // namespace

namespace {

// The worker calls the transport's hooks, so a transport destroyed while it
// runs would have it call into a half-destroyed object: owners close first,
// and destroying an open transport is caught where assertions are on.
#ifndef NDEBUG
TEST(TransportLifeCycle, DestroyingAnOpenTransportIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TestOwner owner;
        auto transport = std::make_unique<LNetProc>(owner);
        if (transport->Open()) transport.reset();
      },
      "close a transport before destroying it");
}
#endif

}  // namespace

// Long runs of random parameter edits over each transport while the
// simulated processor drops some of its replies: nothing may be lost.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "tests/sim/sim_parameters.h"
#include "tests/transport/transport_rig.h"

namespace {

constexpr uint8_t kId = 1;
constexpr int kFrames = 2000;
constexpr uint32_t kSeed = 0x50A4'2000;

class EditMaker {
 public:
  EditMaker(const SimModel& model, uint32_t seed) : model_(model), rng_(seed) {}

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // One random parameter command for a channel that has it.
  Bytes Next() {
    const uint8_t in = static_cast<uint8_t>(Below(model_.inputs));
    const uint8_t out = static_cast<uint8_t>(model_.inputs + Below(model_.outputs));
    const uint8_t ch = static_cast<uint8_t>(Below(model_.Channels()));
    switch (Below(12)) {
      case 0: return Frame(CM_MCS_GAIN(kId, ch, Word(401)));
      case 1: return Frame(CM_MCS_MUTE(kId, ch, Byte(2)));
      case 2: return Frame(CM_MCS_POLARITY(kId, ch, Byte(2)));
      case 3: return Frame(CM_MCS_DELAY(kId, ch, Word(32641)));
      case 4: {
        PeqBand peq{Word(241), Word(301), Byte(101), Byte(7)};
        return Frame(CM_MCS_PEQ(kId, ch, Byte(model_.BandCount(ch)), peq, Byte(2)));
      }
      case 5: return Frame(CM_MCS_LOW_PASS(kId, ch, Word(301), Byte(21)));
      case 6: return Frame(CM_MCS_HIGH_PASS(kId, ch, Word(301), Byte(21)));
      case 7: {
        GateParams gate{Word(200), Word(3000), Word(1000), Word(200)};
        return Frame(CM_MCS_GATE(kId, in, gate));
      }
      case 8: {
        CompParams comp{Byte(16), Byte(2), Word(200), Word(3000), Word(200)};
        return Frame(CM_MCS_COMP(kId, out, comp));
      }
      case 9: return Frame(CM_MCS_MATRIX(kId, out, Word(1 << model_.inputs)));
      case 10: return Frame(CM_MCS_CMD(kId, CMD_EQ_BYPASS, ch, Byte(2)));
      default: {
        std::string name(8, ' ');
        for (char& c : name) c = static_cast<char>('A' + Below(26));
        return Frame(CM_MCS_CHANNEL_NAME(kId, ch, name));
      }
    }
  }

 private:
  static Bytes Frame(const LCmd& record) { return LCmd::Encode(record, 1); }
  uint8_t Byte(int n) { return static_cast<uint8_t>(Below(n)); }
  uint16_t Word(int n) { return static_cast<uint16_t>(Below(n)); }

  const SimModel& model_;
  std::mt19937 rng_;
};

class SoakTest : public ::testing::TestWithParam<LinkKind> {};

TEST_P(SoakTest, RandomEditsWithDroppedRepliesAllArrive) {
  TransportRig rig(GetParam());
  std::string error;
  ASSERT_TRUE(rig.Open(&error)) << error;
  LinkTransport& transport = rig.Transport();
  transport.SetKeepAliveInterval(600'000);
  // Quick re-sends keep the run short; many of them, so that a loaded
  // machine's stalls never add up to a lost link.
  transport.SetTimeOut(50);
  transport.SetRetry(40);
  SimFaults faults;
  faults.dropProbability = 0.05;
  faults.dropSeed = kSeed;
  rig.sim.SetFaults(faults);

  const SimModel& model = rig.sim.Model();
  EditMaker edits(model, kSeed);
  Bytes expected = rig.sim.Image();
  std::vector<Bytes> appended;  // frames that may not be replaced: each must arrive
  int sent = 0;
  while (sent < kFrames) {
    // Bursts as a dragged fader or a loaded file make them, some replaceable.
    const int burst = std::min(kFrames - sent, 1 + edits.Below(30));
    for (int i = 0; i < burst; ++i, ++sent) {
      const Bytes frame = edits.Next();
      const uint8_t flag = edits.Below(2) == 0 ? LinkTransport::kQueueReplace
                                               : LinkTransport::kQueueAppend;
      ASSERT_TRUE(transport.SendCmd(frame, flag)) << "frame " << sent;
      if (flag == LinkTransport::kQueueAppend) appended.push_back(frame);
      const LCmd decoded(frame);
      SimApplyParameter(model, expected, decoded.GetCode(), decoded.GetPayload());
    }
    ASSERT_TRUE(rig.owner.PumpUntil([&] { return transport.QueuedFrames() < 5; }));
  }
  ASSERT_TRUE(rig.Send(CM_MCS_CMD(kId, CMD_SYNC)));
  ASSERT_TRUE(rig.owner.PumpUntil([&] {
    const auto frames = rig.owner.Frames();
    return !frames.empty() && LCmd(frames.back()).GetCode() == CMD_SYNC;
  }, std::chrono::seconds(120)));

  EXPECT_EQ(rig.sim.Image(), expected);
  EXPECT_TRUE(rig.owner.Statuses().empty());
  // Every appended frame reached the processor, in the order sent (a
  // re-sent frame may show twice).
  const std::vector<SimRequest> log = rig.sim.Requests();
  std::size_t next = 0;
  for (const SimRequest& r : log) {
    if (next < appended.size() && r.code == LCmd(appended[next]).GetCode() &&
        r.payload == LCmd(appended[next]).GetPayload()) {
      ++next;
    }
  }
  EXPECT_EQ(next, appended.size());
  // Replies really were dropped, and re-sends made good for them.
  EXPECT_GT(log.size(), rig.owner.FrameCount());
}

INSTANTIATE_TEST_SUITE_P(Links, SoakTest,
                         ::testing::Values(LinkKind::kNet, LinkKind::kUsb, LinkKind::kSerial),
                         [](const auto& info) { return LinkKindName(info.param); });

}  // namespace

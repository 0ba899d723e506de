#include "app/link_operations.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device/command_codes.h"
#include "device/lcmd.h"
#include "device/unit_control.h"
#include "tests/device/recording_host.h"

namespace {
constexpr int kIn = model::kInputCount;
constexpr int Out(int n) { return kIn + n - 1; }  // Out 1 = first output channel

// An editor window that counts its reload marks.
struct MarkedWindow : EditorTarget {
  int marks = 0;
  void SetNeedsReload() override { ++marks; }
};

// The main window as the link operations see it: the model on a recording
// host, and a log of what else they asked for.
struct LinkFixture : LinkOperationsHost {
  RecordingHost recorder;
  LUnitControl model{recorder};
  bool connected = false;
  int ackState = 0;
  std::vector<std::string> calls;
  EditorTargets windows;
  std::vector<std::unique_ptr<MarkedWindow>> owned;
  LinkOperations ops{*this, windows};

  LinkFixture() {
    for (EditorKind kind : {EditorKind::Gate, EditorKind::InputPeq, EditorKind::OutputPeq,
                            EditorKind::Comp}) {
      for (int ch = 0; ch < model::kChannelCount; ++ch) {
        owned.push_back(std::make_unique<MarkedWindow>());
        windows.Register(kind, ch, owned.back().get());
      }
    }
  }
  MarkedWindow* Window(EditorKind kind, int ch) {
    return static_cast<MarkedWindow*>(windows.Find(kind, ch));
  }
  // Channels whose window of `kind` was marked.
  std::set<int> Marked(EditorKind kind) {
    std::set<int> out;
    for (int ch = 0; ch < model::kChannelCount; ++ch) {
      if (MarkedWindow* w = Window(kind, ch); w && w->marks > 0) out.insert(ch);
    }
    return out;
  }

  LUnitControl& unitControl() override { return model; }
  bool isConnected() const override { return connected; }
  bool uiSync() const override { return recorder.uiSync; }
  uint8_t deviceId() const override { return recorder.deviceId; }
  void sendCommand(const LCmd& record, int queueFlag) override {
    recorder.SendCommand(record, queueFlag, 1);
  }
  void setAckState(int state) override { ackState = state; }
  void stopLevelPolling() override { calls.push_back("stopLevelPolling"); }
  void focusMenuLink() override { calls.push_back("focusMenuLink"); }
  void refreshAll() override { calls.push_back("refreshAll"); }
};

// Link masks to set (channel, mask), a channel, its expected group; rows that
// name a channel this build lacks are skipped.
struct GroupCase {
  const char* name;
  std::vector<std::pair<int, uint16_t>> masks;
  int ch;
  uint16_t group;
  std::set<int> marked;  // windows marked by an edit of ch
};

const std::vector<GroupCase>& GroupCases() {
  static const std::vector<GroupCase> cases = {
      {"factory output", {}, Out(3), 0x04, {Out(3)}},
      {"factory input", {}, 1, 0x02, {1}},
      {"Out3 leads Out3+Out4, edit Out4", {{Out(3), 0x0C}, {Out(4), 0}}, Out(4), 0x0C, {Out(3), Out(4)}},
      {"Out3 leads Out3+Out4, edit Out3", {{Out(3), 0x0C}, {Out(4), 0}}, Out(3), 0x0C, {Out(3), Out(4)}},
      {"InA leads A,C,D, edit InD", {{0, 0x0D}, {2, 0}, {3, 0}}, 3, 0x0D, {0, 2, 3}},
      {"InA leads A,B, edit InB", {{0, 0x03}, {1, 0}}, 1, 0x03, {0, 1}},
      // In B is in no group: its group is In A's mask, and its own window is
      // marked too, since the model's setters write In B as well.
      {"InB orphan takes InA's mask", {{1, 0}}, 1, 0x01, {0, 1}},
      {"Out1 leads all six", {{Out(1), 0x3F}, {Out(2), 0}, {Out(3), 0}, {Out(4), 0}, {Out(5), 0}, {Out(6), 0}},
       Out(6), 0x3F, {Out(1), Out(2), Out(3), Out(4), Out(5), Out(6)}},
      // The first output keeps its own mask as its group even without its
      // own bit; an edit of it still reaches it.
      {"first output with a foreign mask", {{Out(1), 0x06}}, Out(1), 0x06, {Out(1), Out(2), Out(3)}},
  };
  return cases;
}

bool BuildHas(const GroupCase& c) {
  if (!IsValidChannel(c.ch)) return false;
  for (const auto& [ch, mask] : c.masks) {
    if (!IsValidChannel(ch) || (mask >> SideChannelCount(ch)) != 0)
      return false;
  }
  return true;
}

TEST(LinkOperations, GroupRuleAndReloadMarks) {
  int ran = 0;
  for (const GroupCase& c : GroupCases()) {
    if (!BuildHas(c)) continue;
    ++ran;
    SCOPED_TRACE(c.name);
    LinkFixture f;
    for (const auto& [ch, mask] : c.masks) f.model.SetLinkMask(ch, mask);
    EXPECT_EQ(f.ops.GetLinkGroupMask(c.ch), c.group);

    const bool input = IsInputChannel(c.ch);
    const EditorKind peq = input ? EditorKind::InputPeq : EditorKind::OutputPeq;
    const EditorKind dyn = input ? EditorKind::Gate : EditorKind::Comp;
    if (input) {
      f.ops.FlagLinkedInputPeqs(static_cast<int8_t>(c.ch));
      f.ops.FlagLinkedGates(static_cast<int8_t>(c.ch));
    } else {
      f.ops.FlagLinkedOutputPeqs(static_cast<int8_t>(c.ch));
      f.ops.FlagLinkedComps(static_cast<int8_t>(c.ch));
    }
    EXPECT_EQ(f.Marked(peq), c.marked);
    EXPECT_EQ(f.Marked(dyn), c.marked);
    // Only the windows of the edited kind and side are marked.
    const EditorKind otherPeq = input ? EditorKind::OutputPeq : EditorKind::InputPeq;
    EXPECT_TRUE(f.Marked(otherPeq).empty());
  }
  EXPECT_GE(ran, 6);
}

TEST(LinkOperations, MarksFromTheWrongSideAreIgnored) {
  LinkFixture f;
  f.ops.FlagLinkedOutputPeqs(1);           // an input channel
  f.ops.FlagLinkedGates(Out(1));           // an output channel
  f.ops.FlagLinkedComps(-1);
  EXPECT_TRUE(f.Marked(EditorKind::OutputPeq).empty());
  EXPECT_TRUE(f.Marked(EditorKind::Gate).empty());
  EXPECT_TRUE(f.Marked(EditorKind::Comp).empty());
}

TEST(LinkOperations, CopyOnlineSendsTheCopyAndReadsBack) {
  LinkFixture f;
  f.connected = true;
  const PresetImage before = f.model.GetImage();
  f.ops.CopyChannel(Out(1), Out(6), 1);
  ASSERT_EQ(f.recorder.sent.size(), 1u);
  EXPECT_EQ(f.recorder.sent[0].code, CMD_COPY_CHANNEL);
  EXPECT_EQ(f.recorder.sent[0].payload, (std::vector<uint8_t>{uint8_t(Out(1)), uint8_t(Out(6))}));
  EXPECT_EQ(f.recorder.sent[0].queueFlag, 1);
  EXPECT_EQ(f.ackState, kAckReadProgramBack);
  EXPECT_TRUE(f.model.GetImage().View().size() == before.View().size() &&
              std::equal(before.View().begin(), before.View().end(), f.model.GetImage().View().begin()));
  EXPECT_TRUE(f.calls.empty());

  // The link dialog's copy (no refresh) leaves the acknowledgement state.
  LinkFixture g;
  g.connected = true;
  g.ops.CopyChannel(0, 1, 0);
  EXPECT_EQ(g.recorder.sent.size(), 1u);
  EXPECT_EQ(g.ackState, 0);
}

TEST(LinkOperations, CopyOfflineCopiesIntoTheDestinationsGroupWithoutSending) {
  LinkFixture f;
  f.model.SetLinkMask(0, 0x03);  // In A leads In A and In B
  f.model.SetLinkMask(1, 0);
  f.model.SetGain(Out(2), 123);
  f.model.SetGain(Out(3), 50);
  f.model.SetLinkMask(Out(3), 0x0C);
  f.model.SetLinkMask(Out(4), 0);
  f.recorder.sent.clear();

  f.ops.CopyChannel(Out(2), Out(4), 1);
  EXPECT_TRUE(f.recorder.sent.empty());
  EXPECT_EQ(f.model.GetGain(Out(3)), 123);
  EXPECT_EQ(f.model.GetGain(Out(4)), 123);
  EXPECT_EQ(f.calls, std::vector<std::string>{"refreshAll"});

  f.calls.clear();
  f.ops.CopyChannel(Out(2), Out(2), 1);  // onto itself: nothing
  f.ops.CopyChannel(Out(2), Out(5), 0);  // the link dialog: no refresh
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(f.model.GetGain(Out(5)), 123);
  EXPECT_TRUE(f.recorder.sent.empty());
}

TEST(LinkOperations, CopyOfflineOntoAGroupMemberCopiesTheWholeGroup) {
  LinkFixture f;
  f.model.SetLinkMask(0, 0x03);  // In A leads In A and In B
  f.model.SetLinkMask(1, 0);
  f.model.SetGain(0, 100);
  f.recorder.sent.clear();
  f.ops.CopyChannel(0, 1, 1);
  EXPECT_EQ(f.model.GetGain(0), 100);  // copied onto itself: unchanged
  EXPECT_EQ(f.model.GetGain(1), 100);
  EXPECT_EQ(f.model.GetLinkMask(1), 0);  // the link mask is not copied
  EXPECT_EQ(f.calls, std::vector<std::string>{"refreshAll"});
  EXPECT_TRUE(f.recorder.sent.empty());

  // A destination in no group is still the one copied into (its group alone
  // would be In A's mask, which lacks it).
  LinkFixture g;
  g.model.SetGain(0, 210);
  g.model.SetGain(1, 200);
  g.model.SetLinkMask(1, 0);
  g.ops.CopyChannel(0, 1, 0);
  EXPECT_EQ(g.model.GetGain(1), 210);
  EXPECT_EQ(g.model.GetGain(0), 210);
}

TEST(LinkOperations, ReloadAfterLink) {
  LinkFixture offline;
  offline.ops.ReloadAfterLink();
  EXPECT_EQ(offline.calls, std::vector<std::string>{"refreshAll"});
  EXPECT_TRUE(offline.recorder.sent.empty());

  LinkFixture online;
  online.connected = true;
  online.ops.ReloadAfterLink();
  EXPECT_EQ(online.calls, (std::vector<std::string>{"stopLevelPolling", "focusMenuLink"}));
  EXPECT_EQ(online.ackState, kAckReadProgramBack);
  ASSERT_EQ(online.recorder.sent.size(), 1u);
  EXPECT_EQ(online.recorder.sent[0].code, CMD_KEEP_ALIVE);
  EXPECT_TRUE(online.recorder.sent[0].payload.empty());
  EXPECT_EQ(online.recorder.sent[0].queueFlag, 1);
}

TEST(LinkOperations, SetLinkMaskStoresAndSendsOneChannel) {
  LinkFixture f;
  f.ops.SetLinkMask(Out(1), 0x03);
  EXPECT_EQ(f.model.GetLinkMask(Out(1)), 0x03);
  EXPECT_EQ(f.model.GetLinkMask(Out(2)), 0x02);
  ASSERT_EQ(f.recorder.sent.size(), 1u);
  EXPECT_EQ(f.recorder.sent[0].code, CMD_LINK);
}

TEST(LinkOperations, DynamicsFieldUpdates) {
  const CompParams comp{3, 6, 10, 1000, 190};
  EXPECT_EQ(WithCompField(comp, kCompThreshold, -40).threshold, 140);
  EXPECT_EQ(WithCompField(comp, kCompAttack, 99).attack, 99);
  EXPECT_EQ(WithCompField(comp, kCompRelease, 0x12345).release, 0x2345);
  EXPECT_EQ(WithCompField(comp, kCompRatio, 0x10F).ratio, 0x0F);
  EXPECT_EQ(WithCompField(comp, kCompKnee, 12).knee, 12);
  EXPECT_EQ(WithCompField(comp, 5, 1), comp);
  const GateParams gate{5, 200, 300, 100};
  EXPECT_EQ(WithGateField(gate, kGateThreshold, -100).threshold, 80);
  EXPECT_EQ(WithGateField(gate, kGateHold, 7).hold, 7);
  EXPECT_EQ(WithGateField(gate, 4, 1), gate);

  LinkFixture f;
  f.model.SetLinkMask(Out(2), 0x06);  // Out 2 leads Out 2 and Out 3
  f.model.SetLinkMask(Out(3), 0);
  f.recorder.sent.clear();
  f.ops.SetCompParam(Out(2), kCompThreshold, -40);
  EXPECT_EQ(f.model.GetComp(Out(2)).threshold, 140);
  EXPECT_EQ(f.model.GetComp(Out(3)).threshold, 140);
  ASSERT_EQ(f.recorder.sent.size(), 1u);
  EXPECT_EQ(f.recorder.sent[0].code, CMD_COMP);

  // A window being filled from the model stores nothing.
  f.recorder.uiSync = true;
  f.ops.SetCompParam(Out(2), kCompThreshold, -10);
  f.ops.SetGateParam(0, kGateThreshold, -10);
  EXPECT_EQ(f.model.GetComp(Out(2)).threshold, 140);
  EXPECT_NE(f.model.GetGate(0).threshold, 170);
  EXPECT_EQ(f.recorder.sent.size(), 1u);

  f.recorder.uiSync = false;
  f.ops.SetGateParam(0, kGateAttack, 42);
  EXPECT_EQ(f.model.GetGate(0).attack, 42);
  EXPECT_EQ(f.recorder.sent.back().code, CMD_GATE);
}

}  // namespace

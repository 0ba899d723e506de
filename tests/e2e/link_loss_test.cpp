// A link that breaks in the middle of the state read.
#include <QLabel>
#include <QPushButton>

#include "app/ack_state_machine.h"
#include "device/command_codes.h"
#include "editor_rig.h"

namespace {

TEST(LinkLoss, MidReadDropsReopensTheDialogAndANewProcessorIsRead) {
  auto first = std::make_unique<SimOverPty>();
  ASSERT_TRUE(first->Start());
  SimFaults slow;
  slow.replyDelay = std::chrono::milliseconds(15);  // the read takes long enough to cut
  first->sim.SetFaults(slow);
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.serialPorts = {first->server.SlavePath()};
  rig.Start();

  // Cut the line while the preset names are being read.
  ASSERT_TRUE(waitUntil([&] { return CountCode(first->sim, CMD_GET_PRESET_NAME) >= 5; }, kLongWaitMs));
  first->server.Hangup();

  ASSERT_TRUE(rig.WaitScanOver());
  EXPECT_TRUE(rig.main->ConnectDialog().isVisible());
  EXPECT_EQ(rig.main->ConnectDialog().scanLabel()->text(), "Link Broken");
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::None);
  EXPECT_FALSE(rig.main->IsConnected());
  EXPECT_FALSE(rig.main->IsConnecting());
  EXPECT_FALSE(rig.main->IsIdentified());
  EXPECT_EQ(rig.main->GetAckState(), ack::Idle);
  EXPECT_FALSE(rig.dialogs->progress().visible || rig.dialogs->progress().pending);
  EXPECT_FALSE(rig.main->IsLevelPolling());
  EXPECT_EQ(CountCode(first->sim, CMD_READ_PROGRAM_PAGE), 0u);
  first.reset();

  // Another processor on another port; the user scans again.
  SimOverPty second;
  ASSERT_TRUE(second.Start());
  second.sim.FillPresets(3);
  second.sim.SetImage(second.sim.Preset(1));
  rig.serialPorts = {second.server.SlavePath()};
  rig.main->ConnectDialog().okButton()->click();
  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.ModelProgram(), Program(second.sim.Image()));
  EXPECT_EQ(CountCode(second.sim, CMD_READ_PROGRAM_PAGE), std::size_t(model::kStateLastPage + 1));
}

}  // namespace

namespace {

// Over TCP the cut shows only as missing replies: the transport re-sends,
// waits out its grace time-outs, and then reports the link lost.
TEST(LinkLoss, ACutTcpConnectionEndsInTheDialogAndANewConnectionReadsAgain) {
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  SimFaults slow;
  slow.replyDelay = std::chrono::milliseconds(15);
  processor.sim.SetFaults(slow);
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.Start(processor.server.Port());

  ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_GET_PRESET_NAME) >= 5; }, kLongWaitMs));
  processor.server.DropClients();
  ASSERT_TRUE(rig.WaitScanOver(40000));
  EXPECT_EQ(rig.main->ConnectDialog().scanLabel()->text(), "Link Broken");
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::None);
  EXPECT_FALSE(rig.main->IsConnected());

  processor.sim.ClearFaults();
  processor.sim.ClearRequests();
  rig.main->ConnectDialog().okButton()->click();
  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::Network);
  EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  EXPECT_EQ(CountCode(processor.sim, CMD_READ_PROGRAM_PAGE), std::size_t(model::kStateLastPage + 1));
}

}  // namespace

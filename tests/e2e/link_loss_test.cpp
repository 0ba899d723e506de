// A link that breaks in the middle of the state read.
#include <QLabel>
#include <QPushButton>

#include "app/ack_state_machine.h"
#include "app/link_operations.h"
#include "app/main_panel.h"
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

// A connection the processor closes is a lost link at once, as a serial
// hang-up is: the dialog opens well before the transport's reply time-outs
// (seven of them, 7 s online) could have run out.
TEST(LinkLoss, ACutTcpConnectionEndsInTheDialogAtOnceAndANewConnectionReadsAgain) {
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
  ASSERT_TRUE(rig.WaitScanOver(3000));
  EXPECT_EQ(rig.main->ConnectDialog().scanLabel()->text(), "Link Broken");
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::None);
  EXPECT_FALSE(rig.main->IsConnected());

  processor.sim.ClearFaults();
  processor.sim.ClearRequests();
  rig.main->ConnectDialog().okButton()->click();
  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::Network);
  EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  EXPECT_EQ(CountCode(processor.sim, CMD_GET_PRESET_NAME), std::size_t(LUnitControl::kPresetCount));
  EXPECT_EQ(CountCode(processor.sim, CMD_READ_PROGRAM_PAGE), std::size_t(model::kStateLastPage + 1));
}

// Transfers and the idle link's keep-alive wait for their replies longer
// than the online reply time-out; once they are over, the online one is back.
// A processor that then falls silent is given up after the online time-outs
// (7 x 1 s over TCP), not after 7 x 5 s.
enum class Before { SlowUnlock, CopyReadBack };

class SilentAfter : public ::testing::TestWithParam<Before> {};

TEST_P(SilentAfter, AProcessorFallingSilentIsGivenUpAfterTheOnlineTimeOuts) {
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  if (GetParam() == Before::SlowUnlock) processor.sim.SetLock("AB12");
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnTcp(processor));
  if (GetParam() == Before::SlowUnlock) {
    // The user takes a few seconds over the password: the idle link sends
    // keep-alive frames meanwhile.
    ASSERT_TRUE(waitUntil([&] { return rig.dialogs->isOpen(ScriptedDialogService::Kind::Unlock); },
                          kLongWaitMs));
    ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_KEEP_ALIVE) >= 1; }, kLongWaitMs));
    rig.dialogs->answerUnlock(ScriptedDialogService::PasswordAnswer("AB12"));
    ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
  } else {
    ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
    // A copy online reads the whole state back; the read is over once the
    // keep-alive that ends it follows its last page.
    rig.main->Panel().Links().CopyChannel(0, 1, 1);
    ASSERT_TRUE(waitUntil(
        [&] {
          const std::vector<uint8_t> codes = RequestCodes(processor.sim);
          const auto lastPage = std::find(codes.rbegin(), codes.rend(), CMD_READ_PROGRAM_PAGE);
          return CountCode(processor.sim, CMD_READ_PROGRAM_PAGE) >= 2 * std::size_t(model::kStateLastPage + 1) &&
                 std::find(codes.rbegin(), lastPage, CMD_KEEP_ALIVE) != lastPage;
        },
        kLongWaitMs));
    ASSERT_TRUE(rig.WaitTransferDone());
  }

  SimFaults silent;
  silent.dropEvery = 1;
  processor.sim.SetFaults(silent);
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(waitUntil([&] { return rig.main->ConnectDialog().isVisible(); }, 60000));
  EXPECT_LT(clock.elapsed(), 20000);
  EXPECT_FALSE(rig.main->IsConnected());
}

INSTANTIATE_TEST_SUITE_P(LinkLoss, SilentAfter,
                         ::testing::Values(Before::SlowUnlock, Before::CopyReadBack),
                         [](const ::testing::TestParamInfo<Before>& info) {
                           return std::string(info.param == Before::SlowUnlock ? "SlowUnlock"
                                                                                : "CopyReadBack");
                         });

}  // namespace

// Units the editor must not take: another model or version, and replies that
// come from another device ID.
#include <QLabel>

#include "device/command_codes.h"
#include "editor_rig.h"

namespace {

// The other of the two model words, so the identify reply never names this model.
std::string OtherModelWord() { return ThisModel().modelWord == "KESTRA" ? "MIRLOT" : "KESTRA"; }

struct WrongUnit {
  const char* name;
  // The reply the simulator gives to the identify request.
  std::string identifyText;
  // The one information text the editor must show for that reply.
  QString information;
};

class RejectedUnit : public ::testing::TestWithParam<WrongUnit> {};

TEST_P(RejectedUnit, IsRefusedWithItsTextAndDropped) {
  SimOverPty processor;
  ASSERT_TRUE(processor.Start());
  SimFaults faults;
  // Only the identify reply is changed; the rest of the simulator answers as usual.
  faults.identifyText = GetParam().identifyText;
  processor.sim.SetFaults(faults);
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnSerial(processor));

  ASSERT_TRUE(waitUntil([&] { return rig.dialogs->count(ScriptedDialogService::Kind::Information) > 0; },
                        kLongWaitMs));
  EXPECT_EQ(rig.dialogs->texts(ScriptedDialogService::Kind::Information),
            QStringList{GetParam().information});
  // The information window closes; then the link is dropped.
  ASSERT_TRUE(waitUntil([&] { return rig.main->ActiveLinkKind() == TfmMain::LinkKind::None; },
                        kLongWaitMs));
  EXPECT_FALSE(rig.main->IsConnected());
  EXPECT_FALSE(rig.main->IsIdentified());
  EXPECT_FALSE(rig.main->ConnectDialog().isVisible());
  EXPECT_EQ(rig.main->MenuLinkButton()->text(), "Offline");
  // A refused unit gets exactly one disconnect, and none of the requests that normally follow
  // identification, such as the lock status and preset flags reads.
  EXPECT_EQ(CountCode(processor.sim, CMD_DISCONNECT), 1u);
  EXPECT_EQ(CountCode(processor.sim, CMD_GET_LOCK_STATUS), 0u);
  EXPECT_EQ(CountCode(processor.sim, CMD_GET_PRESET_FLAGS), 0u);
}

// A foreign model word or an empty reply gives the type error; this model's word with another
// version, or with no version at all, gives the version error.
INSTANTIATE_TEST_SUITE_P(
    Identify, RejectedUnit,
    ::testing::Values(
        WrongUnit{"OtherModel", OtherModelWord() + " V010", "Unit's Type Error !!"},
        WrongUnit{"OtherVersion", ThisModel().modelWord + " V020", "Unit's Version Error !!"},
        WrongUnit{"ModelWordWithoutVersion", ThisModel().modelWord, "Unit's Version Error !!"},
        WrongUnit{"EmptyReply", "", "Unit's Type Error !!"}),
    [](const ::testing::TestParamInfo<WrongUnit>& info) { return std::string(info.param.name); });

TEST(OtherDeviceId, MovesOnToTheNextCandidate) {
  // Every reply from this simulator carries device ID 2 instead of the editor's ID.
  SimOverTcp stranger;  // answers for device 2
  ASSERT_TRUE(stranger.Start());
  SimFaults faults;
  faults.replyDeviceId = 2;
  stranger.sim.SetFaults(faults);
  SimOverPty processor;
  ASSERT_TRUE(processor.Start());
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.serialPorts = {processor.server.SlavePath()};
  // The TCP simulator is tried first; its hello reply names another device, so the editor sends it
  // no identify request and moves on to the serial candidate.
  rig.Start(stranger.server.Port());

  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::Serial);
  EXPECT_EQ(CountCode(stranger.sim, CMD_HELLO), 1u);
  EXPECT_EQ(CountCode(stranger.sim, CMD_IDENTIFY), 0u);
  EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));

  // Online, with the dialog hidden, a stray reply for another unit is ignored.
  EXPECT_EQ(rig.main->ConnectDialog().Found(), 1);
}

}  // namespace

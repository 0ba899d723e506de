// A locked processor asks for its password while connecting.
#include "device/command_codes.h"
#include "editor_rig.h"

namespace {

using Answer = ScriptedDialogService::PasswordAnswer;

struct LockCase {
  const char* name;
  std::string lock;               // the processor's password (4 bytes)
  std::vector<Answer> typed;      // what the user types, in turn
  int passwordErrors;             // "Password Error!!" boxes expected
  bool online;                    // the read follows
};

class LockedProcessor : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockedProcessor, AsksForThePassword) {
  const LockCase& c = GetParam();
  SimOverPty processor;
  ASSERT_TRUE(processor.Start());
  processor.sim.SetLock(c.lock);
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.serialPorts = {processor.server.SlavePath()};
  rig.Start();
  rig.dialogs->queueUnlockAnswers(c.typed);

  if (c.online) {
    ASSERT_TRUE(rig.WaitOnline());
    EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  } else {
    ASSERT_TRUE(waitUntil([&] { return !rig.dialogs->isOpen(ScriptedDialogService::Kind::Unlock) &&
                                       rig.main->ActiveLinkKind() == TfmMain::LinkKind::None; },
                          kLongWaitMs));
    EXPECT_FALSE(rig.main->IsIdentified());
    EXPECT_EQ(CountCode(processor.sim, CMD_DISCONNECT), 1u);
    EXPECT_EQ(CountCode(processor.sim, CMD_GET_PRESET_FLAGS), 0u);
  }
  EXPECT_EQ(rig.dialogs->count(ScriptedDialogService::Kind::Unlock), 1);
  const QStringList messages = rig.dialogs->texts(ScriptedDialogService::Kind::Message);
  EXPECT_EQ(messages.count("Password Error!!"), c.passwordErrors) << messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Unlock, LockedProcessor,
    ::testing::Values(
        LockCase{"RightPassword", "AB12", {Answer("AB12")}, 0, true},
        LockCase{"WrongThenRightInLowerCase", "AB12", {Answer("XXXX"), Answer("ab12")}, 1, true},
        LockCase{"ShortPasswordPaddedWithNul", std::string("AB\0\0", 4), {Answer("AB")}, 0, true},
        LockCase{"WrongThenCancel", "AB12", {Answer("1234"), ScriptedDialogService::Cancel}, 1,
                 false}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

}  // namespace

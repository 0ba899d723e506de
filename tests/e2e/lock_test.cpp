// A locked processor asks for its password while connecting.
#include "device/command_codes.h"
#include "editor_rig.h"

namespace {

using Answer = ScriptedDialogService::PasswordAnswer;

// One unlock attempt: the answers are queued before the prompt and used in turn; every case
// expects the unlock dialog counted once, so a wrong answer brings a "Password Error!!" box and
// the next answer in the same unlock.
struct LockCase {
  const char* name;
  // Four bytes exactly: the padded case builds its string with an explicit length, since a literal
  // alone would stop at the first NUL.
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
  ASSERT_TRUE(rig.StartOnSerial(processor));
  rig.dialogs->queueUnlockAnswers(c.typed);

  if (c.online) {
    ASSERT_TRUE(rig.WaitOnline());
    EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  } else {
    // Cancelled: wait until the one unlock dialog has closed and the link is gone.
    ASSERT_TRUE(waitUntil(
        [&] {
          return rig.dialogs->count(ScriptedDialogService::Kind::Unlock) == 1 &&
                 !rig.dialogs->isOpen(ScriptedDialogService::Kind::Unlock) &&
                 rig.main->ActiveLinkKind() == TfmMain::LinkKind::None;
        },
        kLongWaitMs));
    EXPECT_FALSE(rig.main->IsIdentified());
    // The editor says goodbye once and never reaches the preset-flags request that follows an
    // unlock.
    EXPECT_EQ(CountCode(processor.sim, CMD_DISCONNECT), 1u);
    EXPECT_EQ(CountCode(processor.sim, CMD_GET_PRESET_FLAGS), 0u);
  }
  EXPECT_EQ(rig.dialogs->count(ScriptedDialogService::Kind::Unlock), 1);
  const QStringList messages = rig.dialogs->texts(ScriptedDialogService::Kind::Message);
  // Joining every message text makes a failure show which boxes did appear.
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

namespace {

TEST(LockSetup, LocksTheProcessorEndsTheLinkAndTheNextConnectionAsks) {
  SimOverPty processor;
  ASSERT_TRUE(processor.Start());
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnSerial(processor));
  ASSERT_TRUE(rig.WaitOnline());

  // Typed in lower case, yet the processor ends up holding "AB12", as checked below.
  rig.dialogs->setLockSetupAnswer(Answer("ab12"));
  rig.main->LockClick();
  ASSERT_TRUE(waitUntil([&] { return rig.main->ActiveLinkKind() == TfmMain::LinkKind::None; },
                        kLongWaitMs));
  EXPECT_TRUE(processor.sim.IsLocked());
  EXPECT_EQ(processor.sim.Snapshot().password, "AB12");
  // The disconnect is searched for from the lock request onward, so it must come after the lock,
  // not merely somewhere in the log.
  const std::vector<uint8_t> codes = RequestCodes(processor.sim);
  const auto lock = std::find(codes.begin(), codes.end(), CMD_SET_LOCK);
  ASSERT_NE(lock, codes.end());
  EXPECT_NE(std::find(lock, codes.end(), CMD_DISCONNECT), codes.end());
  EXPECT_EQ(rig.main->MenuLinkButton()->text(), "Offline");
  // The link button stays enabled offline; clicking it below connects again, and this time the
  // password is asked for.
  EXPECT_TRUE(rig.main->MenuLinkButton()->isEnabled());

  // Online again: the processor now asks for its password.
  rig.dialogs->queueUnlockAnswers({Answer("AB12")});
  rig.main->MenuLinkButton()->click();
  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.dialogs->count(ScriptedDialogService::Kind::Unlock), 1);
}

}  // namespace

// The device-lock dialogs: password bytes, the unlock polling cycle and its
// cancellation, and the lock setup's commands.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "app/dialogs/fm_lock_password.h"
#include "app/dialogs/fm_lock_setup.h"
#include "app/dialogs/lock_password.h"
#include "app/scripted_dialog_service.h"
#include "controls/password_edit.h"
#include "device/command_codes.h"
#include "fake_main_window_services.h"
#include "qt_test_app.h"

namespace {

using Kind = ScriptedDialogService::Kind;

// Builds the payload the unlock flow must send, for example "AB12" gives five bytes: 0, 'A', 'B',
// '1', '2'.
Bytes passSubmit(std::string password) {
  Bytes payload(1 + password.size(), 0);  // kind 0, then the password
  std::copy(password.begin(), password.end(), payload.begin() + 1);
  return payload;
}

// The result is always four bytes: upper-cased, cut after four characters and padded with NUL. A
// character with an 8-bit code becomes its upper-case code (é gives 0xC9). Any other character
// becomes '?'.
TEST(LockPasswordBytes, AreFourUpperCaseBytesPaddedWithNul) {
  testApp();
  const struct {
    QString typed;
    std::string bytes;
  } cases[] = {
      {"1234", "1234"},
      {"ab1z", "AB1Z"},
      {"abcdef", "ABCD"},  // never more than four
      {"12", std::string("12\0\0", 4)},
      {"", std::string(4, '\0')},
      {QString::fromUtf8("\xc3\xa9x"), std::string("\xc9X\0\0", 4)},  // e-acute, 8-bit
      {QString::fromUtf8("\xe4\xb8\xad"), std::string("?\0\0\0", 4)},  // not 8-bit
  };
  for (const auto& c : cases) {
    const std::string bytes = lockPasswordBytes(c.typed);
    // The length is asserted first so a wrong size stops before the byte comparison.
    ASSERT_EQ(bytes.size(), 4u) << c.typed.toStdString();
    EXPECT_EQ(bytes, c.bytes) << c.typed.toStdString();
  }
}

// `dialogs` is built from `services`, which works only because `services` is declared first and is
// therefore constructed first.
class UnlockTest : public ::testing::Test {
 protected:
  void SetUp() override { testApp(); }

  FakeMainWindowServices services;
  ScriptedDialogService dialogs{services};
};

// The submit goes out queued (flag 1) with the upper-cased password. Verdict 1 then sends an
// unqueued GET_PRESET_FLAGS with an empty payload and closes the dialog. It neither starts the
// disconnect timer nor shows a message.
TEST_F(UnlockTest, AcceptedPasswordAsksForThePresetFlagsAndCloses) {
  dialogs.openUnlock();
  dialogs.answerUnlock("ab12");
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].code, CMD_PASS_SUBMIT);
  EXPECT_EQ(services.sent[0].payload, passSubmit("AB12"));
  EXPECT_EQ(services.sent[0].queueFlag, 1);

  dialogs.setUnlockVerdict(1);
  // The dialog closes from the event loop after the verdict, not inside setUnlockVerdict, so the
  // case has to wait.
  ASSERT_TRUE(waitUntil([&] { return !dialogs.isOpen(Kind::Unlock); }));
  ASSERT_EQ(services.sent.size(), 2u);
  EXPECT_EQ(services.sent[1].code, CMD_GET_PRESET_FLAGS);
  EXPECT_TRUE(services.sent[1].payload.empty());
  EXPECT_EQ(services.sent[1].queueFlag, 0);
  // The connection waits for both replies: a garbled one must bring its
  // request again.
  EXPECT_EQ(services.awaited, (std::vector<uint8_t>{CMD_PASS_SUBMIT, CMD_GET_PRESET_FLAGS}));
  EXPECT_EQ(services.disconnectTimerStarts, 0);
  EXPECT_EQ(dialogs.count(Kind::Message), 0);
}

// "bad1" is answered first. Verdict 0 shows the error and the next queued answer is submitted as
// "GOOD". The poll count starts again at 0 while polling goes on.
TEST_F(UnlockTest, WrongPasswordMayBeRetriedAndEachSubmitCountsPollsAnew) {
  dialogs.queueUnlockAnswers({"bad1", "good"});
  dialogs.openUnlock();
  ASSERT_TRUE(waitUntil([&] { return services.sent.size() == 1; }));
  serveEvents(250);  // a few polls while waiting
  EXPECT_GE(dialogs.unlockFlow().polls(), 1);
  dialogs.setUnlockVerdict(0);
  ASSERT_TRUE(waitUntil([&] { return services.sent.size() == 2; }));
  EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{"Password Error!!"});
  EXPECT_EQ(services.sent[1].payload, passSubmit("GOOD"));
  EXPECT_EQ(dialogs.unlockFlow().polls(), 0);
  EXPECT_TRUE(dialogs.unlockFlow().isPolling());

  dialogs.setUnlockVerdict(1);
  ASSERT_TRUE(waitUntil([&] { return !dialogs.isOpen(Kind::Unlock); }));
  EXPECT_EQ(services.sentCodes(),
            (std::vector<uint8_t>{CMD_PASS_SUBMIT, CMD_PASS_SUBMIT, CMD_GET_PRESET_FLAGS}));
}

// Thirty polls pass without a message. On the 31st the dialog closes with "Check Time Out!",
// queues DISCONNECT and starts the disconnect timer once. The 10 s limits leave room for the
// polls.
TEST_F(UnlockTest, NoVerdictTimesOutAtThe31stPollAndEndsTheConnection) {
  dialogs.openUnlock();
  dialogs.answerUnlock("1234");
  ASSERT_TRUE(waitUntil([&] { return dialogs.unlockFlow().polls() == 30; }, 10000));
  EXPECT_EQ(dialogs.count(Kind::Message), 0);  // the 30th poll still waits
  ASSERT_TRUE(waitUntil([&] { return !dialogs.isOpen(Kind::Unlock); }, 10000));
  EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{"Check Time Out!"});
  EXPECT_EQ(services.sentCodes(), (std::vector<uint8_t>{CMD_PASS_SUBMIT, CMD_DISCONNECT}));
  EXPECT_EQ(services.sent[1].queueFlag, 1);
  EXPECT_EQ(services.disconnectTimerStarts, 1);
}

// The fixture is shared by both rounds, so the records and the timer count are reset at the start
// of each. Cancelling sends DISCONNECT and starts the disconnect timer. A verdict arriving
// afterwards must not reach GET_PRESET_FLAGS, and 350 ms of events gives any leftover timer time
// to fire.
TEST_F(UnlockTest, CancelStopsBothTimersSoNothingFiresLater) {
  // Cancelled while polling, and cancelled in the 100 ms after an accepted
  // verdict: neither may ask for the preset flags afterwards.
  for (bool accepted : {false, true}) {
    services.sent.clear();
    services.disconnectTimerStarts = 0;
    dialogs.openUnlock();
    dialogs.answerUnlock("1234");
    if (accepted) {
      dialogs.setUnlockVerdict(1);
      ASSERT_TRUE(waitUntil([&] { return dialogs.unlockFlow().isProceeding(); }));
    }
    dialogs.answerUnlock(ScriptedDialogService::Cancel);
    EXPECT_FALSE(dialogs.unlockFlow().isPolling());
    EXPECT_FALSE(dialogs.unlockFlow().isProceeding());
    dialogs.setUnlockVerdict(1);
    serveEvents(350);
    EXPECT_EQ(services.sentCodes(), (std::vector<uint8_t>{CMD_PASS_SUBMIT, CMD_DISCONNECT}))
        << "accepted " << accepted;
    EXPECT_EQ(services.disconnectTimerStarts, 1);
    EXPECT_FALSE(dialogs.isOpen(Kind::Unlock));
  }
}

// The real window starts with "****" in the edit. OK submits and starts polling. Closing the
// window stops the polling, so a late verdict of 1 leads only to the disconnect.
TEST_F(UnlockTest, CloseBoxOfTheWindowActsAsCancel) {
  TfmLockPassword window(services, dialogs);
  window.showDialog();
  EXPECT_EQ(window.passwordEdit()->text(), "****");
  window.passwordEdit()->setText("4321");
  window.okButton()->click();
  ASSERT_EQ(services.sentCodes(), std::vector<uint8_t>{CMD_PASS_SUBMIT});
  EXPECT_TRUE(window.flow().isPolling());

  window.close();  // the close box
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.flow().isPolling());
  window.SetCheckResult(1);
  serveEvents(350);
  EXPECT_EQ(services.sentCodes(), (std::vector<uint8_t>{CMD_PASS_SUBMIT, CMD_DISCONNECT}));
  EXPECT_EQ(services.disconnectTimerStarts, 1);
}

// After a wrong verdict the window stays open with "****" back in the edit and fully selected, so
// the next keystrokes replace it.
TEST_F(UnlockTest, WrongPasswordPutsTheStarsBackIntoTheEdit) {
  TfmLockPassword window(services, dialogs);
  window.showDialog();
  window.passwordEdit()->setText("ABCD");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(window.passwordEdit(), &enter);  // Enter acts as OK
  ASSERT_EQ(services.sentCodes(), std::vector<uint8_t>{CMD_PASS_SUBMIT});
  window.SetCheckResult(0);
  ASSERT_TRUE(waitUntil([&] { return window.passwordEdit()->text() == "****"; }));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.passwordEdit()->selectedText(), "****");
  window.reject();
}

class LockSetupTest : public ::testing::Test {
 protected:
  void SetUp() override { testApp(); }
  FakeMainWindowServices services;
};

// The default password starts fully selected. Typed letters are upper-cased as they arrive ("a",
// "b" give "AB"). OK queues SET_LOCK with the four padded bytes, then DISCONNECT. The disconnect
// timer starts only later from the event loop, by which time the window is hidden.
TEST_F(LockSetupTest, OkQueuesLockThenDisconnectAndStartsTheDisconnectTimerLater) {
  TfmLockSetup window(services);
  window.showDialog();
  EXPECT_EQ(window.passwordEdit()->selectedText(), TfmLockSetup::kDefaultPassword);
  window.passwordEdit()->clear();
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
  QApplication::sendEvent(window.passwordEdit(), &a);
  QApplication::sendEvent(window.passwordEdit(), &b);
  EXPECT_EQ(window.passwordEdit()->text(), "AB");
  window.okButton()->click();

  ASSERT_EQ(services.sentCodes(), (std::vector<uint8_t>{CMD_SET_LOCK, CMD_DISCONNECT}));
  EXPECT_EQ(services.sent[0].payload, (Bytes{'A', 'B', 0, 0}));
  EXPECT_EQ(services.sent[0].queueFlag, 1);
  EXPECT_EQ(services.sent[1].queueFlag, 1);
  EXPECT_EQ(services.disconnectTimerStarts, 0);
  ASSERT_TRUE(waitUntil([&] { return services.disconnectTimerStarts == 1; }));
  EXPECT_FALSE(window.isVisible());
}

TEST_F(LockSetupTest, CancelSendsNothing) {
  TfmLockSetup window(services);
  window.showDialog();
  window.cancelButton()->click();
  EXPECT_FALSE(window.isVisible());
  // Waiting 200 ms confirms that nothing delayed goes out after Cancel either.
  serveEvents(200);
  EXPECT_TRUE(services.sent.empty());
  EXPECT_EQ(services.disconnectTimerStarts, 0);
}

TEST_F(LockSetupTest, ScriptedAnswerRunsTheSameFlow) {
  ScriptedDialogService dialogs(services);
  // "9x" passes through the same byte rules as the window: '9', 'X', 0, 0.
  dialogs.setLockSetupAnswer(ScriptedDialogService::PasswordAnswer("9x"));
  dialogs.openLockSetup();
  EXPECT_TRUE(services.sent.empty());  // answered from the event loop, not inside the call
  ASSERT_TRUE(waitUntil([&] { return !dialogs.isOpen(Kind::LockSetup); }));
  EXPECT_EQ(services.sent.at(0).payload, (Bytes{'9', 'X', 0, 0}));
  EXPECT_EQ(services.disconnectTimerStarts, 1);
}

}  // namespace

// The information, exit and progress windows, and the two dialog services
// that put them up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "app/dialogs/fm_exit.h"
#include "app/dialogs/fm_information.h"
#include "app/dialogs/fm_process.h"
#include "app/scripted_dialog_service.h"
#include "app/widget_dialog_service.h"
#include "fake_main_window_services.h"
#include "qt_test_app.h"

namespace {

using Kind = ScriptedDialogService::Kind;

// SetUp only makes sure the application exists; every window is built on the fake services.
class SmallWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { testApp(); }
  FakeMainWindowServices services;
};

// The start delay is 100 and events are then served for 300, so a pending show that was not
// cancelled would have fired by the check.
TEST_F(SmallWindowsTest, ProgressThatEndsWithinItsDelayNeverOpens) {
  TfmProcess process(services);
  process.start("Upload parameters now , please wait...", 18, 100);
  EXPECT_TRUE(process.isShowPending());
  EXPECT_FALSE(process.isVisible());
  process.setPosition(17);
  process.finish();
  serveEvents(300);
  EXPECT_FALSE(process.isVisible());
  EXPECT_FALSE(process.isShowPending());
  // No modal window is left behind either.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SmallWindowsTest, ProgressOpensModallyAfterItsDelayAndOnlyTheEndClosesIt) {
  TfmProcess process(services);
  process.start("Upload parameters now , please wait...", 13, 100);
  // waitUntil serves events until the delayed show happens.
  ASSERT_TRUE(waitUntil([&] { return process.isVisible(); }));
  EXPECT_EQ(process.windowTitle(), "Process");
  EXPECT_EQ(process.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(process.maximum(), 13);
  EXPECT_EQ(process.position(), 0);
  process.setPosition(20);
  // The position is clamped to the maximum: 20 becomes 13.
  EXPECT_EQ(process.position(), 13);

  process.close();  // no close box: the user cannot end it
  EXPECT_TRUE(process.isVisible());
  process.finish();
  EXPECT_FALSE(process.isVisible());

  // With a delay of 0 the window opens inside start() with no event loop, and the restart replaces
  // the status text.
  process.start("Store preset now , please wait...", 2, 0);  // at once
  EXPECT_TRUE(process.isVisible());
  EXPECT_EQ(process.statusText(), "Store preset now , please wait...");
  process.finish();
}

// The callback fires on closing only, once per close; the same TfmInformation object serves the
// second message.
TEST_F(SmallWindowsTest, InformationWindowShowsTheTextAndReportsItsClosing) {
  WidgetDialogService dialogs(services);
  int closed = 0;
  dialogs.showInformation("You Must Connect First !!", [&] { ++closed; });
  TfmInformation* window = dialogs.information();
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->messageText(), "You Must Connect First !!");
  EXPECT_EQ(window->windowTitle(), "Information");
  EXPECT_EQ(window->okButton()->text(), "OK");
  EXPECT_EQ(closed, 0);
  window->okButton()->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(closed, 1);

  // The second show reuses the window, so the close box takes closed from 1 to 2.
  dialogs.showInformation("Unit's Type Error !!", [&] { ++closed; });
  window->close();  // the close box closes it as OK does
  EXPECT_EQ(closed, 2);
}

// The four confirmExit calls give three answers: cancel gives false, the close box gives false,
// and the call repeated while the dialog is open joins the open one, so OK answers true once.
TEST_F(SmallWindowsTest, ExitAnswersOkCancelAndCloseBox) {
  WidgetDialogService dialogs(services);
  TfmExit* window = dialogs.exitDialog();
  std::vector<bool> answers;
  auto record = [&](bool confirmed) { answers.push_back(confirmed); };

  dialogs.confirmExit(record);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->findChild<QLabel*>("lbExit")->text(), "Are you sure to quit ?");
  window->cancelButton()->click();
  dialogs.confirmExit(record);
  window->close();
  dialogs.confirmExit(record);
  dialogs.confirmExit(record);  // asked again while open: one dialog, one answer
  window->okButton()->click();
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(window->isVisible());
}

// The widget service forwards to its TfmProcess, so an end before the 100 delay never shows it,
// while a 0 delay shows it at once.
TEST_F(SmallWindowsTest, WidgetProgressFollowsTheServiceCalls) {
  WidgetDialogService dialogs(services);
  dialogs.progressStart("Load preset now , please wait...", 18, 100);
  dialogs.progressEnd();
  serveEvents(250);
  EXPECT_FALSE(dialogs.process()->isVisible());
  dialogs.progressStart("Load preset now , please wait...", 18, 0);
  dialogs.progressSetPosition(5);
  EXPECT_TRUE(dialogs.process()->isVisible());
  EXPECT_EQ(dialogs.process()->position(), 5);
  dialogs.progressEnd();
  EXPECT_FALSE(dialogs.process()->isVisible());
}

// By default the scripted service closes information windows later, from the event loop.
TEST_F(SmallWindowsTest, ScriptedServiceAnswersLaterAndRecordsInOrder) {
  ScriptedDialogService dialogs(services);
  int closed = 0;
  dialogs.showInformation("Unit's Version Error !!", [&] { ++closed; });
  EXPECT_EQ(closed, 0);  // never from inside the call
  EXPECT_TRUE(dialogs.isOpen(Kind::Information));
  ASSERT_TRUE(waitUntil([&] { return closed == 1; }));

  // With auto close off the message stays open until close(Kind), which runs the callback at once:
  // closed is 2 without serving events.
  dialogs.setAutoClose(false);
  dialogs.showMessage("READ ERROR: x", [&] { ++closed; });
  serveEvents(30);
  EXPECT_TRUE(dialogs.isOpen(Kind::Message));
  dialogs.close(Kind::Message);
  EXPECT_EQ(closed, 2);

  // With no answer scripted, the exit question waits; answerExit delivers true at once, while
  // setExitAnswer makes later questions answer themselves through the event loop.
  std::optional<bool> answer;
  dialogs.confirmExit([&](bool confirmed) { answer = confirmed; });
  serveEvents(30);
  EXPECT_FALSE(answer.has_value());  // nothing scripted: stays open
  dialogs.answerExit(true);
  EXPECT_EQ(answer, true);
  dialogs.setExitAnswer(false);
  dialogs.confirmExit([&](bool confirmed) { answer = confirmed; });
  ASSERT_TRUE(waitUntil([&] { return answer == false; }));

  // Texts are recorded per kind, and both exit questions are counted.
  EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{"Unit's Version Error !!"});
  EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{"READ ERROR: x"});
  EXPECT_EQ(dialogs.count(Kind::Exit), 2);
}

// The scripted service keeps progress as plain state: pending while the delay runs, then open
// until progressEnd.
TEST_F(SmallWindowsTest, ScriptedProgressKeepsTheSameDelayRule) {
  ScriptedDialogService dialogs(services);
  dialogs.progressStart("Upload parameters now , please wait...", 18, 100);
  EXPECT_TRUE(dialogs.progress().pending);
  dialogs.progressEnd();
  serveEvents(250);
  EXPECT_FALSE(dialogs.isOpen(Kind::Progress));

  dialogs.progressStart("Upload parameters now , please wait...", 18, 100);
  ASSERT_TRUE(waitUntil([&] { return dialogs.isOpen(Kind::Progress); }));
  dialogs.progressSetPosition(17);
  EXPECT_EQ(dialogs.progress().position, 17);
  dialogs.progressEnd();
  EXPECT_FALSE(dialogs.isOpen(Kind::Progress));
}

}  // namespace

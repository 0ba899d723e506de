// A window that blocks the program's other windows is never left minimised
// while the main window is shown: minimised from its own title bar, it is
// either still shown or takes the main window with it; minimised with the
// main window, it comes back with it, above it. Once it is closed, the main
// window takes input again. The requests go to the window manager as its
// title-bar buttons and a task bar send them; the X server says what became
// of the windows.
//
// Run under tools/with-window-manager.sh, which provides the display and the
// window manager (tools/test.sh does).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <ostream>
#include <string_view>

#include "app/dialog_service.h"
#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_about.h"
#include "app/dialogs/fm_exit.h"
#include "app/dialogs/fm_information.h"
#include "app/dialogs/fm_link_sel.h"
#include "app/dialogs/fm_lock_password.h"
#include "app/dialogs/fm_lock_setup.h"
#include "app/dialogs/fm_peq_rst.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/dialogs/fm_process.h"
#include "app/dialogs/fm_rs232_code.h"
#include "app/dialogs/fm_store_name.h"
#include "app/dialogs/fm_test.h"
#include "app/dialogs/small_windows.h"
#include "app/widget_dialog_service.h"
#include "window_manager_fixture.h"

// Failures show the points, not their bytes.
static void PrintTo(const QPoint& p, std::ostream* out) {
  *out << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

const char* StateName(XWindowState state) {
  switch (state) {
    case XWindowState::Withdrawn: return "withdrawn";
    case XWindowState::Normal: return "shown";
    case XWindowState::Iconic: return "minimised";
  }
  return "?";
}

WidgetDialogService& Service(TfmMain& main) {
  return dynamic_cast<WidgetDialogService&>(main.Dialogs());
}

// Shown as the user sees it: the window manager has it in the normal state
// and Qt has it on the screen.
bool Shown(const QWidget& window) {
  return StateOnXServer(window) == XWindowState::Normal && window.windowHandle() &&
         window.windowHandle()->isExposed();
}

bool Minimised(const QWidget& window) { return StateOnXServer(window) == XWindowState::Iconic; }

// One window that blocks the program: how it opens, and how it closes when
// its close box does not close it (null: the close box).
struct BlockingWindow {
  const char* name;
  std::function<QWidget*(TfmMain&)> open;
  std::function<void(TfmMain&, QWidget&)> close = nullptr;
};

// The connect dialog's buttons wait for the scan to end.
void ClickWhenEnabled(QPushButton& button) {
  ASSERT_TRUE(waitUntil([&] { return button.isEnabled(); }, kFramingTimeoutMs));
  QTest::mouseClick(&button, Qt::LeftButton);
}

// The store list with a row chosen: the name dialog above the list, both
// blocking.
QWidget* OpenStoreName(TfmMain& main) {
  main.rzbStoreClick();
  QTableWidget* table = main.Edits().storeList()->table();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualItemRect(table->item(0, 1)).center());
  TfmStoreName* name = main.Edits().storeName();
  return waitUntil([&] { return name->isVisible(); }, kFramingTimeoutMs) ? name : nullptr;
}

const BlockingWindow kBlockingWindows[] = {
    {"AboutBox",
     [](TfmMain& main) -> QWidget* {
       main.AboutClick();
       return main.Windows().About();
     }},
    {"ExitQuestion",
     [](TfmMain& main) -> QWidget* {
       CloseAsTheUser(main);
       TfmExit* question = Service(main).exitDialog();
       return waitUntil([&] { return question->isVisible(); }, kFramingTimeoutMs) ? question
                                                                                   : nullptr;
     }},
    {"MessageBox",
     [](TfmMain& main) {
       main.Dialogs().showMessage("READ ERROR: test");
       return QApplication::activeModalWidget();
     }},
    {"InformationBox",
     [](TfmMain& main) -> QWidget* {
       main.Dialogs().showInformation("You Must Connect First !!");
       return Service(main).information();
     }},
    {"UnlockPassword",
     [](TfmMain& main) -> QWidget* {
       main.Dialogs().openUnlock();
       return Service(main).lockPassword();
     }},
    {"LockSetup",
     [](TfmMain& main) -> QWidget* {
       main.LockClick();
       return Service(main).lockSetup();
     }},
    {"ProgressWindow",
     [](TfmMain& main) -> QWidget* {
       main.Dialogs().progressStart("Upload", 10, 0);
       return Service(main).process();
     },
     // Only the end of the transfer closes it.
     [](TfmMain& main, QWidget&) { main.Dialogs().progressEnd(); }},
    {"TestSignal",
     [](TfmMain& main) -> QWidget* {
       main.TestToneClick();
       return main.Windows().Test();
     }},
    {"EqReset",
     [](TfmMain& main) -> QWidget* {
       main.openEqResetDialog(0);
       return main.Windows().PeqRst();
     }},
    {"Rs232Code",
     [](TfmMain& main) -> QWidget* {
       main.Rs232CodeClick();
       return main.Windows().Rs232CodeEnglish();
     }},
    {"ConnectDialog",
     [](TfmMain& main) -> QWidget* {
       main.rzbMenuLinkClick();
       return &main.ConnectDialog();
     },
     // Without a close box: its Demo button leaves it.
     [](TfmMain& main, QWidget&) { ClickWhenEnabled(*main.ConnectDialog().demoButton()); }},
    {"NetworkSetupAboveTheConnectDialog",
     [](TfmMain& main) -> QWidget* {
       main.rzbMenuLinkClick();
       QPushButton* set = main.ConnectDialog().setButton();
       if (!waitUntil([&] { return set->isEnabled(); }, kFramingTimeoutMs)) return nullptr;
       QTest::mouseClick(set, Qt::LeftButton);
       return &main.NetworkSetup();
     },
     [](TfmMain& main, QWidget& setup) {
       CloseAsTheUser(setup);
       ASSERT_TRUE(waitUntil([&] { return !setup.isVisible(); }, kFramingTimeoutMs));
       ClickWhenEnabled(*main.ConnectDialog().demoButton());
     }},
    {"LinkDialogAboveTheMainWindow",
     [](TfmMain& main) -> QWidget* {
       main.LinkClick();
       return main.Edits().linkSel();
     }},
    {"NameDialogAboveThePresetList", OpenStoreName,
     [](TfmMain& main, QWidget& name) {
       CloseAsTheUser(name);
       ASSERT_TRUE(waitUntil([&] { return !name.isVisible(); }, kFramingTimeoutMs));
       CloseAsTheUser(*main.Edits().storeList());
     }},
};

class BlockingWindowsUnderAWindowManager : public WindowManagerFixture {
 protected:
  // Waits until both windows are shown, the blocking one above the main one.
  void ExpectBothShownAboveMain(const QWidget& blocking) {
    EXPECT_TRUE(waitUntil(
        [&] { return Shown(*main) && Shown(blocking) && StackedAbove(blocking, *main); },
        kFramingTimeoutMs))
        << "main window " << StateName(StateOnXServer(*main)) << ", blocking window "
        << StateName(StateOnXServer(blocking))
        << (StackedAbove(blocking, *main) ? ", above it" : ", not above it");
  }

  // The main window's close box brings up the exit question, which its own
  // close box answers with Cancel.
  void ExpectMainTakesInput() {
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a window still blocks the program";
    TfmExit* question = Service(*main).exitDialog();
    CloseAsTheUser(*main);
    ASSERT_TRUE(waitUntil([&] { return Shown(*question); }, kFramingTimeoutMs))
        << "the main window's close box brought up no exit question";
    CloseAsTheUser(*question);
    EXPECT_TRUE(waitUntil([&] { return !question->isVisible(); }, kFramingTimeoutMs));
    EXPECT_TRUE(main->isVisible());
  }

  // Opens the window, minimises it, restores the main window, minimises and
  // restores the main window with it, closes it.
  void MinimiseRestoreAndClose(const BlockingWindow& row) {
    QWidget* blocking = row.open(*main);
    ASSERT_NE(blocking, nullptr) << "the window did not open";
    ASSERT_TRUE(waitUntil([&] { return Shown(*blocking); }, kFramingTimeoutMs))
        << "the window was never shown";
    ASSERT_EQ(QApplication::activeModalWidget(), blocking)
        << "the window does not block the program";
    {
      SCOPED_TRACE("minimised by its own title-bar button");
      MinimiseAsTheUser(*blocking);
      // Once the window manager has acted: it may take the main window
      // along, or minimise the blocking window alone and the program show it
      // again.
      waitUntil([&] { return Minimised(*blocking) || Minimised(*main); }, kFramingTimeoutMs);
      EXPECT_TRUE(waitUntil([&] { return Shown(*blocking) || Minimised(*main); }, 5000))
          << "the blocking window is " << StateName(StateOnXServer(*blocking))
          << " while the main window is " << StateName(StateOnXServer(*main));
      RestoreAsTheUser(*main);
      ExpectBothShownAboveMain(*blocking);
    }
    {
      SCOPED_TRACE("minimised with the main window");
      MinimiseAsTheUser(*main);
      EXPECT_TRUE(waitUntil([&] { return Minimised(*main) && Minimised(*blocking); }, 5000))
          << "main window " << StateName(StateOnXServer(*main)) << ", blocking window "
          << StateName(StateOnXServer(*blocking));
      RestoreAsTheUser(*main);
      ExpectBothShownAboveMain(*blocking);
    }
    if (row.close)
      row.close(*main, *blocking);
    else
      CloseAsTheUser(*blocking);
    ASSERT_TRUE(waitUntil([&] { return !QApplication::activeModalWidget(); }, kFramingTimeoutMs))
        << "the blocking window did not close";
    ExpectMainTakesInput();
  }

  // Whatever a failed round left open goes, so that the next window starts
  // from the main window alone.
  void CloseWhatIsLeft() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != main.get() && window->isVisible()) window->hide();
    if (!Shown(*main)) {
      RestoreAsTheUser(*main);
      waitUntil([&] { return Shown(*main); }, kFramingTimeoutMs);
    }
  }
};

// One main window for the whole table: a round takes a fraction of a second,
// a main window shown and framed anew for each would take seconds.
TEST_F(BlockingWindowsUnderAWindowManager, AreNeverLeftMinimisedWhileTheMainWindowIsShown) {
  for (const BlockingWindow& row : kBlockingWindows) {
    SCOPED_TRACE(row.name);
    MinimiseRestoreAndClose(row);
    CloseWhatIsLeft();
  }
}

// Standing on the main window does not move them: with the main window off
// to one side, each opens where a dialog of its size standing on no window
// opens (centred on the screen), not centred on the main window.
TEST_F(BlockingWindowsUnderAWindowManager, OpenWhereADialogOnNoWindowOpens) {
  MoveMainCentreTo(available.topLeft() + QPoint(300, 250));
  for (const BlockingWindow& row : kBlockingWindows) {
    if (!std::string_view(row.name).ends_with("Box") && row.name != std::string_view("ExitQuestion"))
      continue;  // the dialogs that open on the main window and close by their close box
    SCOPED_TRACE(row.name);
    QWidget* blocking = row.open(*main);
    ASSERT_NE(blocking, nullptr);
    const QRect opened = FramedRect(*blocking);
    ASSERT_FALSE(opened.isEmpty()) << "never framed by the window manager";
    const QSize size = blocking->size();
    CloseAsTheUser(*blocking);  // a message box goes with it
    ASSERT_TRUE(waitUntil([&] { return !QApplication::activeModalWidget(); }, kFramingTimeoutMs));

    // Shown for the first time too: Qt places a window shown before by its
    // frame, one never shown by its contents.
    QDialog alone;
    alone.resize(size);
    alone.show();
    const QRect unparented = FramedRect(alone);
    alone.hide();
    EXPECT_EQ(opened.topLeft(), unparented.topLeft());
  }
}

// A transfer that ends while the program is minimised closes the progress
// window minimised; the next one opens it shown, above the main window.
TEST_F(BlockingWindowsUnderAWindowManager, OneClosedWhileMinimisedOpensShown) {
  WidgetDialogService& dialogs = Service(*main);
  dialogs.progressStart("Upload", 10, 0);
  QWidget& progress = *dialogs.process();
  ASSERT_TRUE(waitUntil([&] { return Shown(progress); }, kFramingTimeoutMs));
  MinimiseAsTheUser(*main);
  ASSERT_TRUE(waitUntil([&] { return Minimised(*main) && Minimised(progress); }, 5000));
  dialogs.progressEnd();
  RestoreAsTheUser(*main);
  ASSERT_TRUE(waitUntil([&] { return Shown(*main); }, kFramingTimeoutMs));

  dialogs.progressStart("Download", 10, 0);
  ExpectBothShownAboveMain(progress);
  dialogs.progressEnd();
  ExpectMainTakesInput();
}

}  // namespace

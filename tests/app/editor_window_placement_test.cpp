// Where the editor windows open: every one of them, the first time it is
// shown, centred on the main window (so none opens where the window manager
// happens to put it), but never partly off the screen; after that where the
// user left it.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWindow>
#include <memory>

#include "app/editor_windows.h"
#include "app/fm_main.h"
#include "editors/editor_window.h"
#include "editors/input/gate_editor_window.h"
#include "qt_test_app.h"
#include "scripted_main_window.h"

namespace {

// The main window shown in the middle of the screen's usable area, away from
// its corner, where a window placed by nobody would stand.
class EditorWindowPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    testApp();
    main = std::make_unique<TfmMain>(LoopbackConfig());
    ASSERT_NE(main->screen(), nullptr);
    available = main->screen()->availableGeometry();
    main->show();
    ASSERT_TRUE(waitUntil([&] { return main->windowHandle() && main->windowHandle()->isExposed(); }));
    MoveMainCentreTo(available.center());
  }
  // Moves the main window so that its contents are centred on `centre`.
  void MoveMainCentreTo(QPoint centre) {
    main->move(main->pos() + (centre - main->geometry().center()));
    serveEvents(5);
  }
  std::unique_ptr<TfmMain> main;
  QRect available;
};

// A window larger than the whole area cannot be centred along that side (its
// left or top edge stays on the screen): only the other side is checked for
// it.
TEST_F(EditorWindowPlacement, EveryEditorWindowFirstOpensCentredOnTheMainWindow) {
  const QPoint centre = main->geometry().center();
  const std::vector<EditorWindow*>& windows = main->Editors().All();
  ASSERT_EQ(windows.size(), std::size_t(2 + 2 * model::kInputCount + 2 * model::kOutputCount));
  for (EditorWindow* window : windows) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->ShowToFront();
    serveEvents(5);
    const QRect frame = window->frameGeometry();
    const QPoint windowCentre = window->geometry().center();
    if (frame.width() <= available.width()) {
      EXPECT_EQ(windowCentre.x(), centre.x());
    }
    if (frame.height() <= available.height()) {
      EXPECT_EQ(windowCentre.y(), centre.y());
    }
    window->hide();
  }
}

TEST_F(EditorWindowPlacement, AWindowMovedByTheUserOpensWhereItWasLeft) {
  EditorWindow* window = main->Editors().Gate(0);
  ASSERT_NE(window, nullptr);
  window->ShowToFront();
  serveEvents(5);
  window->move(5, 9);
  serveEvents(5);
  window->hide();
  main->move(60, 40);  // the main window moved meanwhile: no reason to follow it
  window->ShowToFront();
  serveEvents(5);
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(5, 9));
  window->hide();
}

// The main window moved down until the lower half of it is below the usable
// area: a window centred on it would open with its bottom off the screen.
// Each one rises just until its frame's bottom is on the area's bottom edge,
// and stays centred across where it fits.
TEST_F(EditorWindowPlacement, AWindowBesideAMainWindowOffTheScreenOpensOnTheScreen) {
  MoveMainCentreTo(QPoint(available.center().x(), available.bottom() - 10));
  const QRect mainArea = main->geometry();
  ASSERT_GT(mainArea.bottom(), available.bottom());
  for (EditorWindow* window : main->Editors().All()) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->ShowToFront();
    serveEvents(5);
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available.contains(frame.topLeft()));
    if (frame.height() <= available.height()) {
      EXPECT_EQ(frame.bottom(), available.bottom());
    }
    if (frame.width() <= available.width()) {
      EXPECT_EQ(window->geometry().center().x(), mainArea.center().x());
      EXPECT_TRUE(available.contains(frame));
    } else {
      EXPECT_EQ(frame.left(), available.left());
    }
    window->hide();
  }
}

}  // namespace

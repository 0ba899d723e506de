// Where the editor windows open: every one of them, the first time it is
// shown, centred on the main window (so none opens where the window manager
// happens to put it, partly off the screen); after that where the user left
// it.
#include <gtest/gtest.h>

#include <QWindow>
#include <memory>

#include "app/editor_windows.h"
#include "app/fm_main.h"
#include "editors/editor_window.h"
#include "editors/input/gate_editor_window.h"
#include "qt_test_app.h"
#include "scripted_main_window.h"

namespace {

// The main window shown away from the screen's corner, where a window placed
// by nobody would stand.
class EditorWindowPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    testApp();
    main = std::make_unique<TfmMain>(LoopbackConfig());
    main->move(37, 21);
    main->show();
    ASSERT_TRUE(waitUntil([&] { return main->windowHandle() && main->windowHandle()->isExposed(); }));
  }
  std::unique_ptr<TfmMain> main;
};

TEST_F(EditorWindowPlacement, EveryEditorWindowFirstOpensCentredOnTheMainWindow) {
  const QPoint centre = main->geometry().center();
  const std::vector<EditorWindow*>& windows = main->Editors().All();
  ASSERT_EQ(windows.size(), std::size_t(2 + 2 * model::kInputCount + 2 * model::kOutputCount));
  for (EditorWindow* window : windows) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->ShowToFront();
    serveEvents(5);
    EXPECT_EQ(window->geometry().center(), centre);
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

}  // namespace

// Windows that block the program stand on the main window, and open where
// they open without it; under a window manager that minimises them by
// themselves, or restores the main window without them, the program shows
// them again rather than leave the main window shown and taking no input.
// The window manager's doing is played here by setting the windows' states,
// which the program learns of as it learns of the window manager's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWindow>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/dialogs/open_modal.h"
#include "qt_test_app.h"

// Failures show the points, not their bytes.
static void PrintTo(const QPoint& p, std::ostream* out) {
  *out << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

class BlockingWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    main.resize(400, 300);
    main.show();
    setMainWindowForModals(&main);
    blocking.resize(200, 100);
  }

  // What the window manager does to a window: minimises or restores it.
  static void Minimise(QWidget& window, bool minimised) {
    window.setWindowState(minimised ? window.windowState() | Qt::WindowMinimized
                                    : window.windowState() & ~Qt::WindowMinimized);
  }

  // Long enough for anything the program does in answer to have happened.
  static void Settle() { serveEvents(50); }

  QApplication& app = testApp();  // before any widget
  QWidget main;
  QDialog blocking;
};

TEST_F(BlockingWindows, StandOnTheMainWindowAndOpenWhereTheyOpenWithoutIt) {
  const QRect screen = main.screen()->availableGeometry();
  main.move(screen.topLeft());
  // A dialog like it, on nothing: where a blocking window used to open.
  QDialog alone;
  alone.resize(blocking.size());
  alone.show();
  const QPoint unparentedAt = alone.pos();
  alone.hide();
  ASSERT_NE(unparentedAt, screen.topLeft()) << "the comparison shows nothing";

  openModal(&blocking);
  ASSERT_TRUE(blocking.isVisible());
  EXPECT_EQ(blocking.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(blocking.windowHandle()->transientParent(), main.windowHandle());
  EXPECT_EQ(blocking.pos(), unparentedAt);

  // Opened again, the same.
  blocking.hide();
  openModal(&blocking);
  EXPECT_EQ(blocking.windowHandle()->transientParent(), main.windowHandle());
  EXPECT_EQ(blocking.pos(), unparentedAt);
}

// One thing the window manager does: minimises (or restores) the main window
// or the blocking window.
struct Step {
  bool mainWindow;
  bool minimised;
};

struct StateCase {
  const char* name;
  std::vector<Step> steps;
  bool blockingMinimised;  // afterwards
  bool mainMinimised;
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

const StateCase kStateCases[] = {
    {"BlockingWindowAlone", {{false, true}}, false, false},
    // Shown again before the main window goes: it stays on the screen.
    {"BlockingWindowThenMainWindow", {{false, true}, {true, true}}, false, true},
    {"MainWindowThenBlockingWindow", {{true, true}, {false, true}}, true, true},
    {"BothThenMainWindowRestoredWithoutIt",
     {{true, true}, {false, true}, {true, false}},
     false,
     false},
    {"BothThenBothRestored", {{true, true}, {false, true}, {true, false}, {false, false}}, false,
     false},
    {"MainWindowAlone", {{true, true}}, false, true},
};

class BlockingWindowStates : public BlockingWindows,
                             public ::testing::WithParamInterface<StateCase> {};

TEST_P(BlockingWindowStates, NeverStayMinimisedWhileTheMainWindowIsShown) {
  const StateCase& c = GetParam();
  openModal(&blocking);
  ASSERT_TRUE(blocking.isVisible());
  for (const Step& step : c.steps) {
    Minimise(step.mainWindow ? static_cast<QWidget&>(main) : blocking, step.minimised);
    // The window manager's changes reach the program one by one.
    QCoreApplication::processEvents();
  }
  Settle();
  EXPECT_TRUE(blocking.isVisible());
  EXPECT_EQ(blocking.isMinimized(), c.blockingMinimised);
  EXPECT_EQ(main.isMinimized(), c.mainMinimised);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, BlockingWindowStates, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockingWindows, OneClosedWhileMinimisedOpensShown) {
  openModal(&blocking);
  Minimise(main, true);
  Minimise(blocking, true);
  blocking.hide();  // the end of a transfer, say
  Minimise(main, false);
  Settle();
  openModal(&blocking);
  Settle();
  EXPECT_TRUE(blocking.isVisible());
  EXPECT_FALSE(blocking.isMinimized());
}

TEST_F(BlockingWindows, WindowsThatDoNotBlockStayMinimised) {
  // A window opened without blocking (an editor window), and a blocking
  // window that has been closed.
  QWidget editor;
  editor.show();
  openModal(&blocking);
  blocking.hide();
  Minimise(editor, true);
  blocking.setWindowState(Qt::WindowMinimized);
  Settle();
  EXPECT_TRUE(editor.isMinimized());
  EXPECT_FALSE(blocking.isVisible());
}

TEST_F(BlockingWindows, OnNothingOnceTheMainWindowIsGone) {
  auto gone = std::make_unique<QWidget>();
  gone->show();
  setMainWindowForModals(gone.get());
  gone.reset();
  openModal(&blocking);
  EXPECT_EQ(blocking.windowHandle()->transientParent(), nullptr);
  Minimise(blocking, true);
  Settle();
  EXPECT_TRUE(blocking.isMinimized()) << "nothing to be shown with";
}

}  // namespace

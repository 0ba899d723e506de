// Where the editor windows open on a real X display whose window manager
// draws frames (title bar and border): the whole frame inside the screen's
// usable area, centred on the main window along each side where it fits,
// whichever way the main window hangs off the screen. Frames are read as the
// X server has them, once the window manager has framed the window and Qt
// agrees with the server.
//
// Run under tools/with-window-manager.sh, which provides the display and the
// window manager (tools/test.sh does).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/editor_windows.h"
#include "editors/editor_window.h"
#include "window_manager_fixture.h"

// Failures show the points and rectangles, not their bytes.
static void PrintTo(const QPoint& p, std::ostream* out) {
  *out << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

std::string Text(const QRect& r) {
  return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ") " +
         std::to_string(r.width()) + "x" + std::to_string(r.height());
}

// Where the main window's contents are centred, as a fraction of the usable
// area across and down: 0 and 1 are its edges, so half the main window is
// off the screen there.
struct MainPosition {
  const char* name;
  double across;
  double down;
};

const MainPosition kMainPositions[] = {
    {"WhollyOnTheScreen", 0.5, 0.5},
    {"PartlyBelowTheBottom", 0.5, 1.0},
    {"OffTheRight", 1.0, 0.5},
    {"OffTheLeft", 0.0, 0.5},
    {"AboveTheTop", 0.5, 0.0},
    {"OffTheTopLeftCorner", 0.0, 0.0},
};

// One side of a rectangle: across (x) or down (y).
struct Side {
  const char* name;
  int (QRect::*start)() const;
  int (QRect::*end)() const;  // the last pixel
};
const Side kAcross{"across", &QRect::left, &QRect::right};
const Side kDown{"down", &QRect::top, &QRect::bottom};

// Along one side: a frame that fits stays inside the area, centred on the
// main window where that keeps it inside, else against the edge it would
// have crossed; a frame longer than the area keeps its start (left edge,
// title bar) on the area's start.
void ExpectOpenedAlong(const Side& side, const QRect& frame, const QRect& centred,
                       const QRect& area) {
  SCOPED_TRACE(side.name);
  const int start = (frame.*side.start)(), end = (frame.*side.end)();
  const int areaStart = (area.*side.start)(), areaEnd = (area.*side.end)();
  if (end - start > areaEnd - areaStart) {
    EXPECT_EQ(start, areaStart) << "a frame longer than the area starts on its start";
    return;
  }
  EXPECT_GE(start, areaStart) << "the frame starts before the usable area";
  EXPECT_LE(end, areaEnd) << "the frame ends past the usable area";
  if ((centred.*side.start)() < areaStart) {
    EXPECT_EQ(start, areaStart) << "moved further than it takes to come inside";
  } else if ((centred.*side.end)() > areaEnd) {
    EXPECT_EQ(end, areaEnd) << "moved further than it takes to come inside";
  } else {
    EXPECT_EQ(start, (centred.*side.start)()) << "not centred on the main window";
  }
}

class EditorWindowFrames : public WindowManagerFixture,
                           public ::testing::WithParamInterface<MainPosition> {};

// Every editor window, opened for the first time with the main window there.
TEST_P(EditorWindowFrames, FirstOpenInsideTheScreenCentredWhereTheyFit) {
  const MainPosition& position = GetParam();
  MoveMainCentreTo(QPoint(available.left() + qRound(position.across * (available.width() - 1)),
                          available.top() + qRound(position.down * (available.height() - 1))));
  const QRect mainArea = main->geometry();
  for (EditorWindow* window : main->Editors().All()) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->ShowToFront();
    const QRect frame = FramedRect(*window);
    ASSERT_FALSE(frame.isEmpty()) << "never framed by the window manager";
    // The same frame with the window's contents centred on the main window's.
    const QRect centred = frame.translated(mainArea.center() - window->geometry().center());
    SCOPED_TRACE("frame " + Text(frame) + ", centred it would be " + Text(centred) +
                 ", usable area " + Text(available));
    ExpectOpenedAlong(kAcross, frame, centred, available);
    ExpectOpenedAlong(kDown, frame, centred, available);
    window->hide();
  }
}

INSTANTIATE_TEST_SUITE_P(MainWindowAt, EditorWindowFrames, ::testing::ValuesIn(kMainPositions),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the user has moved a window it opens where it was left, wherever the
// main window has gone since: its first placement is not repeated, nor is
// its frame shifted by the title bar when the window manager frames it again.
TEST_F(WindowManagerFixture, AWindowMovedByTheUserReopensWhereItWasLeft) {
  EditorWindow* window = main->Editors().All().front();
  window->ShowToFront();
  const QRect opened = FramedRect(*window);
  ASSERT_FALSE(opened.isEmpty());
  MoveAsTheUser(*window, available.topLeft() + QPoint(40, 30));
  ASSERT_TRUE(waitUntil([&] { return ViewOnXServer(*window).frame.topLeft() != opened.topLeft(); },
                        kFramingTimeoutMs))
      << "the window manager did not move the window";
  const QRect left = FramedRect(*window);
  ASSERT_FALSE(left.isEmpty());
  window->hide();
  MoveMainCentreTo(available.center() + QPoint(100, 50));
  for (int reopening = 1; reopening <= 2; ++reopening) {
    SCOPED_TRACE(reopening);
    window->ShowToFront();
    EXPECT_EQ(FramedRect(*window).topLeft(), left.topLeft());
    window->hide();
  }
}

}  // namespace

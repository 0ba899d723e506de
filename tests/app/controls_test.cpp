// The semantics the windows rely on: clamping, change events only on a real
// change, toggle and radio behaviour of the bitmap buttons.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <climits>
#include <vector>

#include "controls/bitmap_button.h"
#include "controls/level_bar.h"
#include "controls/track_bar.h"
#include "qt_test_app.h"

namespace {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { testApp(); }
};

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void click(QWidget* widget) {
  const QPoint centre = widget->rect().center();
  sendMouse(widget, QEvent::MouseButtonPress, centre);
  sendMouse(widget, QEvent::MouseButtonRelease, centre);
}

TEST_F(ControlsTest, TrackBarSignalsEveryRequestOtherThanItsPosition) {
  // The gain fader's range. A request for the position the bar holds does
  // nothing; any other request is clamped and signalled, also when the clamp
  // lands on the position it held (a value typed past the end is sent again).
  TrackBar bar;
  bar.setRange(-280, 120);
  std::vector<int> seen;
  QObject::connect(&bar, &TrackBar::changed, [&](int p) { seen.push_back(p); });

  struct Case {
    int set;
    int position;
    bool signalled;
  };
  const Case cases[] = {
      {0, 0, false},       // already there
      {50, 50, true},      {120, 120, true}, {500, 120, true},  // clamped to the value it has
      {120, 120, false},   {-281, -280, true}, {INT_MIN, -280, true}, {-280, -280, false},
      {INT_MAX, 120, true},
  };
  for (const Case& c : cases) {
    const std::size_t before = seen.size();
    bar.setPosition(c.set);
    EXPECT_EQ(bar.position(), c.position) << "set " << c.set;
    EXPECT_EQ(seen.size() - before, c.signalled ? 1u : 0u) << "set " << c.set;
    if (c.signalled) {
      EXPECT_EQ(seen.back(), c.position);
    }
  }
}

TEST_F(ControlsTest, TrackBarRangeChangeClampsThePositionWithOneSignal) {
  TrackBar bar;
  bar.setRange(0, 100);
  bar.setPosition(80);
  int changes = 0;
  QObject::connect(&bar, &TrackBar::changed, [&] { ++changes; });
  bar.setRange(0, 50);
  EXPECT_EQ(bar.position(), 50);
  EXPECT_EQ(changes, 1);
  bar.setRange(0, 200);  // position still inside: no change
  EXPECT_EQ(changes, 1);
  bar.setRange(10, 5);  // inverted range collapses onto the minimum
  EXPECT_EQ(bar.maximum(), 10);
  EXPECT_EQ(bar.position(), 10);
}

// Grabbing the thumb anywhere on its face keeps the value; the drag then
// moves the value by as much as the pointer moves, so returning to the spot
// where it was grabbed gives the value back exactly. A fader or a delay must
// not jump by the few pixels between the pointer and the thumb's centre.
TEST_F(ControlsTest, TrackBarGrabbedOffItsCentreMovesOnlyWithTheDrag) {
  for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    SCOPED_TRACE(orientation == Qt::Vertical ? "vertical" : "horizontal");
    TrackBar bar(orientation);
    orientation == Qt::Vertical ? bar.resize(30, 200) : bar.resize(200, 30);
    bar.setRange(0, 65280);
    bar.setPosition(30000);
    std::vector<int> seen;
    QObject::connect(&bar, &TrackBar::changed, [&](int p) { seen.push_back(p); });
    const int centre = bar.pixelOfPosition(30000);
    // 4 pixels off the centre, still on the thumb, towards the minimum.
    const QPoint grab = orientation == Qt::Vertical ? QPoint(15, centre + 4) : QPoint(centre - 4, 15);
    const QPoint towardsMax = orientation == Qt::Vertical ? QPoint(0, -20) : QPoint(20, 0);

    sendMouse(&bar, QEvent::MouseButtonPress, grab);
    EXPECT_EQ(bar.position(), 30000);
    EXPECT_TRUE(seen.empty());
    sendMouse(&bar, QEvent::MouseMove, grab + towardsMax);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_GT(bar.position(), 30000);
    sendMouse(&bar, QEvent::MouseMove, grab);
    sendMouse(&bar, QEvent::MouseButtonRelease, grab);
    EXPECT_EQ(bar.position(), 30000);
  }
}

TEST_F(ControlsTest, TrackBarUserInputMovesWithinTheRange) {
  TrackBar bar(Qt::Vertical);
  bar.resize(30, 200);
  bar.setRange(-280, 120);
  int changes = 0;
  QObject::connect(&bar, &TrackBar::changed, [&] { ++changes; });

  // The thumb dragged past the top, then past the bottom (the top is the
  // maximum): each end is reached once.
  const QPoint thumb(15, bar.pixelOfPosition(0));
  sendMouse(&bar, QEvent::MouseButtonPress, thumb);
  sendMouse(&bar, QEvent::MouseMove, {15, -400});
  sendMouse(&bar, QEvent::MouseMove, {15, -500});
  EXPECT_EQ(bar.position(), 120);
  sendMouse(&bar, QEvent::MouseMove, {15, 600});
  sendMouse(&bar, QEvent::MouseMove, {15, 700});
  sendMouse(&bar, QEvent::MouseButtonRelease, {15, 700});
  EXPECT_EQ(bar.position(), -280);
  EXPECT_EQ(changes, 2);

  // Gestures stop at the ends without a change (a setPosition past the end
  // would raise one).
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(&bar, &down);  // already at the minimum
  QWheelEvent wheelDown(QPointF(15, 100), QPointF(15, 100), QPoint(), QPoint(0, -240),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&bar, &wheelDown);
  EXPECT_EQ(bar.position(), -280);
  EXPECT_EQ(changes, 2);
  QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
  QApplication::sendEvent(&bar, &pageUp);
  EXPECT_EQ(bar.position(), -270);
}

// A press on the groove moves a page (1 dB on a gain fader) towards the
// pointer, never past it; held, it pages on until the thumb is under the
// pointer; released or hidden, it stops. A stray click never throws a fader
// to +12 dB.
TEST_F(ControlsTest, TrackBarGroovePressPagesTowardsThePointer) {
  TrackBar bar(Qt::Vertical);
  bar.resize(30, 200);
  bar.setRange(-280, 120);
  bar.setPageSize(10);
  std::vector<int> seen;
  QObject::connect(&bar, &TrackBar::changed, [&](int p) { seen.push_back(p); });
  const auto settle = [] { QTest::qWait(450); };  // past the first repeat

  sendMouse(&bar, QEvent::MouseButtonPress, {15, 0});
  sendMouse(&bar, QEvent::MouseButtonRelease, {15, 0});
  settle();
  EXPECT_EQ(seen, std::vector<int>{10});

  // A page of 100 (as a delay's) from 10 towards a pointer 30 steps below
  // stops at the pointer, not at -90.
  bar.setPageSize(100);
  const int below = bar.pixelOfPosition(-20);
  sendMouse(&bar, QEvent::MouseButtonPress, {15, below});
  sendMouse(&bar, QEvent::MouseButtonRelease, {15, below});
  EXPECT_LE(bar.position(), -18);
  EXPECT_GE(bar.position(), -22);
  bar.setPageSize(10);

  // Held at the top: pages on to the maximum, then stops.
  seen.clear();
  sendMouse(&bar, QEvent::MouseButtonPress, {15, 0});
  EXPECT_TRUE(waitUntil([&] { return bar.position() == 120; }, 5000));
  settle();
  sendMouse(&bar, QEvent::MouseButtonRelease, {15, 0});
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 120);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GT(seen[i] - seen[i - 1], 0) << i;
    EXPECT_LE(seen[i] - seen[i - 1], 10) << i;
  }

  // Hidden while held at the bottom: no page after the first.
  bar.show();
  seen.clear();
  sendMouse(&bar, QEvent::MouseButtonPress, {15, 199});
  bar.hide();
  settle();
  EXPECT_EQ(seen, std::vector<int>{110});
}

TEST_F(ControlsTest, LevelBarClampsIntoItsRange) {
  LevelBar bar;
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 100);
  const int cases[][2] = {{-69, 0}, {0, 0}, {87, 87}, {100, 100}, {101, 100}, {INT_MAX, 100}};
  for (const auto& c : cases) {
    bar.setPosition(c[0]);
    EXPECT_EQ(bar.position(), c[1]) << c[0];
  }
  bar.setRange(0, 13);  // a progress bar of a 13-page read
  EXPECT_EQ(bar.position(), 13);
  bar.setRange(0, -5);
  EXPECT_EQ(bar.maximum(), 0);
  EXPECT_EQ(bar.position(), 0);
}

// A zone set empty (its start at the next one's) is skipped; the zones above
// it still light.
TEST_F(ControlsTest, LevelBarLightsTheZonesAboveAnEmptyOne) {
  const QColor low(Qt::green), middle(Qt::yellow), high(Qt::red);
  struct Case {
    const char* name;
    double middleFrom, highFrom;
    QColor bottom, top;  // the fill near each end of a full bar
  };
  const Case cases[] = {
      {"NoLowZone", 0.0, 0.5, middle, high},
      {"NoMiddleZone", 0.5, 0.5, low, high},
      {"AllThree", 0.3, 0.6, low, high},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelBar bar(Qt::Vertical);
    bar.resize(12, 100);
    bar.setZones(low, middle, high, c.middleFrom, c.highFrom);
    bar.setPosition(100);
    const QImage image = bar.grab().toImage();
    EXPECT_EQ(image.pixelColor(6, 95), c.bottom);
    EXPECT_EQ(image.pixelColor(6, 5), c.top);
  }
}

TEST_F(ControlsTest, ToggleButtonStaysDownAndProgramStateRaisesNoClick) {
  QWidget parent;
  auto* button = new BitmapButton("Mute", &parent);
  button->resize(60, 24);
  button->setToggle(true);
  int clicks = 0;
  QObject::connect(button, &BitmapButton::clicked, [&] { ++clicks; });

  EXPECT_EQ(button->look(), BitmapButton::Look::Up);
  click(button);
  EXPECT_TRUE(button->isDown());
  EXPECT_EQ(button->look(), BitmapButton::Look::StayDown);
  click(button);
  EXPECT_FALSE(button->isDown());
  EXPECT_EQ(clicks, 2);

  button->setDown(true);
  EXPECT_TRUE(button->isDown());
  EXPECT_EQ(clicks, 2);

  sendMouse(button, QEvent::MouseButtonPress, button->rect().center());
  EXPECT_EQ(button->look(), BitmapButton::Look::Down);
  sendMouse(button, QEvent::MouseButtonRelease, button->rect().center());

  button->setEnabled(false);
  EXPECT_EQ(button->look(), BitmapButton::Look::Disabled);
  click(button);
  EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, GroupedButtonsActAsRadioButtonsWithinTheirParent) {
  QWidget row, otherRow;
  std::vector<BitmapButton*> buttons;
  for (int i = 0; i < 3; ++i) {
    auto* b = new BitmapButton(QString::number(i), &row);
    b->resize(40, 20);
    b->setGroupIndex(1);
    buttons.push_back(b);
  }
  auto* elsewhere = new BitmapButton("x", &otherRow);
  elsewhere->setGroupIndex(1);
  elsewhere->setDown(true);
  auto* ungrouped = new BitmapButton("u", &row);
  ungrouped->setToggle(true);
  ungrouped->setDown(true);

  buttons[0]->setDown(true);
  click(buttons[2]);
  EXPECT_FALSE(buttons[0]->isDown());
  EXPECT_FALSE(buttons[1]->isDown());
  EXPECT_TRUE(buttons[2]->isDown());
  click(buttons[2]);  // the down button of a group stays down
  EXPECT_TRUE(buttons[2]->isDown());
  EXPECT_TRUE(elsewhere->isDown());
  EXPECT_TRUE(ungrouped->isDown());
}

}  // namespace

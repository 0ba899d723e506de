// The delay windows' line view: where markers and dashes go, and dragging a
// marker, which moves the column's delay like its track bar.
#include <QLabel>
#include <QMouseEvent>

#include "delay_window_fixture.h"

namespace {

TEST(DelayLineGeometry, MarkerRunsFromTheLineStartToFiftyBeforeItsEnd) {
  EXPECT_EQ(DelayMarkerLeft(0, 475, 65280), 40);
  EXPECT_EQ(DelayMarkerLeft(65280, 475, 65280), 425);
  EXPECT_EQ(DelayMarkerLeft(32640, 470, 32640), 420);
  EXPECT_EQ(DelayMarkerLeft(16320, 470, 32640), 230);
  EXPECT_EQ(DelayMarkerLeft(1, 470, 32640), 40);  // truncated
  EXPECT_EQ(DelayDashCount(40), 0);
  EXPECT_EQ(DelayDashCount(45), 0);
  EXPECT_EQ(DelayDashCount(46), 1);
  EXPECT_EQ(DelayDashCount(425), 64);
}

TEST(DelayLineGeometry, DragSpansTheRangeAndStopsAtItsEnds) {
  struct Case {
    int x, lineWidth, maxCode, position, dashes;
  };
  const Case cases[] = {
      {15, 475, 65280, 0, 0},       {400, 475, 65280, 65280, 64}, {395, 470, 32640, 32640, 63},
      {460, 470, 32640, 32640, 63}, {0, 470, 32640, 0, 0},        {205, 470, 32640, 16320, 31},
      {20, 470, 32640, 429, 0},     {21, 470, 32640, 515, 1},     {-40, 475, 65280, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " on " << c.lineWidth);
    EXPECT_EQ(DraggedDelayPosition(c.x, c.lineWidth, c.maxCode), c.position);
    EXPECT_EQ(DraggedDashCount(c.x, c.lineWidth), c.dashes);
  }
}

TEST(DelayLineGeometry, TheMarkerIsHitWithinFifteenPixelsOfItsCentre) {
  // Marker at 40: its centre is at line x 15, halfway down the line.
  EXPECT_TRUE(HitsDelayMarker(15, 24, 40, 49));
  EXPECT_TRUE(HitsDelayMarker(1, 10, 40, 49));
  EXPECT_FALSE(HitsDelayMarker(30, 24, 40, 49));
  EXPECT_FALSE(HitsDelayMarker(15, 39, 40, 49));
  EXPECT_TRUE(HitsDelayMarker(395, 14, 420, 29));
  EXPECT_FALSE(HitsDelayMarker(395, 29, 420, 29));
}

// The pointer passing over the line with no button down. (QTest moves the
// system cursor for that, and the view lies outside its window.)
void Hover(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &move);
}

class DelayLineDragTest : public ::testing::TestWithParam<Side>, public DelayWindowFixture {};

TEST_P(DelayLineDragTest, DraggingTheMarkerSetsTheDelay) {
  DelayWindow& window = Window(GetParam());
  DelayLineView& view = *window.LineView();
  ASSERT_EQ(view.RowCount(), window.RowCount());
  window.show();
  view.show();  // the program never shows it
  const int row = window.RowCount() - 1;
  const int ch = window.RowChannel(row);
  QLabel* line = view.Line(row);
  const int middle = line->height() / 2;
  const int end = line->width() - 75;

  // Away from the marker: the cursor stays, a press starts nothing.
  Hover(line, {200, middle});
  EXPECT_EQ(line->cursor().shape(), Qt::ArrowCursor);
  QTest::mousePress(line, Qt::LeftButton, {}, {200, middle});
  EXPECT_FALSE(view.Dragging());
  QTest::mouseMove(line, {300, middle});
  QTest::mouseRelease(line, Qt::LeftButton, {}, {300, middle});
  EXPECT_TRUE(services.sent.empty());

  // On the marker: the hand, then the drag.
  Hover(line, {15, middle});
  EXPECT_EQ(line->cursor().shape(), Qt::PointingHandCursor);
  QTest::mousePress(line, Qt::LeftButton, {}, {15, middle});
  EXPECT_TRUE(view.Dragging());
  const int halfway = 15 + (line->width() - 90) / 2;
  const int halfwayCode = DraggedDelayPosition(halfway, line->width(), window.Scale().maxCode);
  QTest::mouseMove(line, {halfway, middle});
  EXPECT_EQ(window.Bar(row)->position(), halfwayCode);
  EXPECT_EQ(window.DelayText(row, 0),
            DelayValueText(halfwayCode, DelayUnit::Milliseconds, window.Scale()));
  EXPECT_EQ(view.TimeLabel(row)->text(), window.DelayText(row, 0) + "ms");
  EXPECT_EQ(line->text(), QString((halfway - 15) / 6, '-'));
  QTest::mouseMove(line, {end, middle});
  QTest::mouseMove(line, {end + 40, middle});  // past the end: stays at the most
  QTest::mouseRelease(line, Qt::LeftButton, {}, {end + 40, middle});
  EXPECT_FALSE(view.Dragging());

  EXPECT_EQ(window.Bar(row)->position(), window.Scale().maxCode);
  EXPECT_EQ(services.model.GetDelay(ch), window.Scale().maxCode);
  EXPECT_EQ(view.Marker(row)->x(), line->width() - 50);
  EXPECT_EQ(line->text(), QString((end - 15) / 6, '-'));
  EXPECT_EQ(DelaysSent(),
            (std::vector<std::pair<int, int>>{{ch, halfwayCode}, {ch, window.Scale().maxCode}}));
}

INSTANTIATE_TEST_SUITE_P(Sides, DelayLineDragTest, ::testing::Values(Side::Inputs, Side::Outputs),
                         [](const auto& info) { return std::string(SideName(info.param)); });

}  // namespace

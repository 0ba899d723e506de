#include "eqview/cardinal_spline.h"

#include <gtest/gtest.h>

namespace {

TEST(CardinalSpline, PassesThroughEveryPointWithCatmullRomTangents) {
  const std::vector<QPointF> pts = {{0, 0}, {10, 5}, {20, 0}, {30, 10}};
  const QPainterPath path = CardinalSplinePath(pts);
  // moveTo, then three cubic segments of three elements each.
  ASSERT_EQ(path.elementCount(), 1 + 3 * 3);
  EXPECT_EQ(QPointF(path.elementAt(0)), pts[0]);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(QPointF(path.elementAt(3 + 3 * s)), pts[s + 1]);
  // Inner segment: controls P1 + (P2 - P0) / 6 and P2 - (P3 - P1) / 6.
  const auto [c1, c2] = CardinalControlPoints(pts, 1);
  EXPECT_DOUBLE_EQ(c1.x(), 10 + 20.0 / 6);
  EXPECT_DOUBLE_EQ(c1.y(), 5 + 0.0 / 6);
  EXPECT_DOUBLE_EQ(c2.x(), 20 - 20.0 / 6);
  EXPECT_DOUBLE_EQ(c2.y(), 0 - 5.0 / 6);
  // End segments use the end point itself as the missing neighbour.
  const auto [first, unused] = CardinalControlPoints(pts, 0);
  EXPECT_DOUBLE_EQ(first.x(), 10.0 / 6);
  const auto [unused2, last] = CardinalControlPoints(pts, 2);
  EXPECT_DOUBLE_EQ(last.y(), 10 - 10.0 / 6);
}

TEST(CardinalSpline, DegenerateListsGiveEmptyOrSinglePointPaths) {
  EXPECT_TRUE(CardinalSplinePath({}).isEmpty());
  EXPECT_EQ(CardinalSplinePath({{3, 4}}).elementCount(), 1);
  EXPECT_EQ(CardinalSplinePath({{3, 4}, {5, 6}}).elementCount(), 4);
}

}  // namespace

namespace {

TEST(CardinalSpline, ShortGentleSegmentsBecomeLinesWithinTheTolerance) {
  // Dense points one pixel apart, then a jump: only the jump keeps its curve.
  const std::vector<QPointF> pts = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 40}, {5, 40}};
  const QPainterPath exact = CardinalSplinePath(pts);
  const QPainterPath light = CardinalSplinePath(pts, 0.5, 0.5);
  EXPECT_EQ(exact.elementCount(), 1 + 5 * 3);
  int curves = 0;
  for (int i = 0; i < light.elementCount(); ++i) curves += light.elementAt(i).type == QPainterPath::CurveToElement;
  EXPECT_EQ(curves, 3);  // segments 2-3, 3-4 and 4-5 have controls pulled by the jump
  // Both paths still pass through every point.
  for (const QPointF& p : pts) {
    bool found = false;
    for (int i = 0; i < light.elementCount(); ++i) found |= QPointF(light.elementAt(i)) == p;
    EXPECT_TRUE(found) << p.x();
  }
}

}  // namespace

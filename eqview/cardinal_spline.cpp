/*
 * Builds a cardinal spline from cubic Bezier segments: CardinalControlPoints derives each
 * segment's two inner control points, and CardinalSplinePath chains the segments, drawing
 * near-straight ones as lines.
 */
#include "eqview/cardinal_spline.h"

std::pair<QPointF, QPointF> CardinalControlPoints(const std::vector<QPointF>& points,
                                                  std::size_t i, double tension) {
  // Requires i + 1 < points.size(); the end indices are clamped so the first and last points stand
  // in for their own neighbours.
  const std::size_t last = points.size() - 1;
  const QPointF& p0 = points[i == 0 ? 0 : i - 1];
  const QPointF& p1 = points[i];
  const QPointF& p2 = points[i + 1];
  const QPointF& p3 = points[i + 1 >= last ? last : i + 2];
  // The tangent's control offset is one third of the tangent: tension 0.5 gives k = 1/6.
  const double k = tension / 3.0;
  return {p1 + (p2 - p0) * k, p2 - (p3 - p1) * k};
}

namespace {
bool Within(QPointF a, QPointF b, double tolerance) {
  const QPointF d = a - b;
  // Compares squared distances, so no square root is taken.
  return d.x() * d.x() + d.y() * d.y() <= tolerance * tolerance;
}
}  // namespace

QPainterPath CardinalSplinePath(const std::vector<QPointF>& points, double tension,
                                double lineTolerance) {
  QPainterPath path;
  if (points.empty()) return path;
  path.reserve(static_cast<int>(points.size()) * 3 + 8);
  path.moveTo(points[0]);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const auto [c1, c2] = CardinalControlPoints(points, i, tension);
    if (lineTolerance > 0 && Within(c1, points[i], lineTolerance) &&
        Within(c2, points[i + 1], lineTolerance))
      path.lineTo(points[i + 1]);
    else
      path.cubicTo(c1, c2, points[i + 1]);
  }
  return path;
}

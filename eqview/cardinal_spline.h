// A cardinal spline through a list of points, as a path of cubic Bezier
// segments: the tangent at point i is (P[i+1] - P[i-1]) * tension, with the
// end points standing in for their missing neighbours. Tension 0.5 is the
// usual default (a Catmull-Rom curve).
#pragma once
#include <QPainterPath>
#include <QPointF>
#include <vector>

// Starts a new figure at points[0] and adds one cubic segment per following
// point. An empty list gives an empty path. A segment whose two control
// points both lie within `lineTolerance` of its end points is added as a
// straight line instead: it stays within that distance of the curve and
// costs far less to fill (dense curves of short segments).
QPainterPath CardinalSplinePath(const std::vector<QPointF>& points, double tension = 0.5,
                                double lineTolerance = 0.0);

// The two inner control points of the segment from points[i] to points[i + 1].
std::pair<QPointF, QPointF> CardinalControlPoints(const std::vector<QPointF>& points,
                                                  std::size_t i, double tension = 0.5);

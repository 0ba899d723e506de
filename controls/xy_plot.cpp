/*
 * Paints every channel's point list over a dotted grid inside a plot area inset from the widget by
 * fixed margins. Each setter stores its value and calls update(), and paintEvent then redraws
 * everything in order: background, grid and labels, then each channel's polyline and markers, all
 * mapped through pixelOf.
 */
#include "controls/xy_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
// Room for the axis labels left of and below the axes.
constexpr double kLeftMargin = 34;
constexpr double kBottomMargin = 18;
constexpr double kTopMargin = 8;
constexpr double kRightMargin = 12;

QString AxisLabel(double value) {
  // Whole decibels; "-0" never shows.
  const long rounded = std::lround(value);
  // std::lround rounds halves away from zero: -0.4 labels 0, 2.5 labels 3 and -2.5 labels -3.
  return QString::number(rounded == 0 ? 0 : rounded);
}
}  // namespace

XYPlot::XYPlot(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void XYPlot::setXAxis(double minimum, double span, int divisions) {
  // A non-positive span or division count becomes 1, so the divisions in pixelOf and DrawGrid
  // never divide by zero.
  x_ = {minimum, span > 0 ? span : 1.0, divisions > 0 ? divisions : 1};
  update();
}

void XYPlot::setYAxis(double minimum, double span, int divisions) {
  y_ = {minimum, span > 0 ? span : 1.0, divisions > 0 ? divisions : 1};
  update();
}

void XYPlot::setGridColour(const QColor& colour) {
  grid_ = colour;
  update();
}

int XYPlot::addChannel(const Trace& trace) {
  channels_.push_back({trace, {}});
  update();
  return channelCount() - 1;
}

void XYPlot::clearChannel(int channel) {
  if (!HasChannel(channel)) return;
  channels_[static_cast<std::size_t>(channel)].points.clear();
  update();
}

void XYPlot::addPoint(int channel, double x, double y) {
  if (!HasChannel(channel)) return;
  channels_[static_cast<std::size_t>(channel)].points.append(QPointF(x, y));
  update();
}

void XYPlot::setPoints(int channel, const QList<QPointF>& points) {
  if (!HasChannel(channel)) return;
  channels_[static_cast<std::size_t>(channel)].points = points;
  update();
}

QList<QPointF> XYPlot::points(int channel) const {
  return HasChannel(channel) ? channels_[static_cast<std::size_t>(channel)].points
                             : QList<QPointF>();
}

// Width and height never drop below 1 pixel, so a widget smaller than its margins still gets an
// area and pixelOf stays finite.
QRectF XYPlot::plotArea() const {
  return QRectF(kLeftMargin, kTopMargin, std::max(1.0, width() - kLeftMargin - kRightMargin),
                std::max(1.0, height() - kTopMargin - kBottomMargin));
}

QPointF XYPlot::pixelOf(QPointF value) const {
  const QRectF area = plotArea();
  // Linear in both axes with y upside down. With the default y axis (minimum -100, span 120) and
  // an area 200 pixels tall whose top is at 8, the value -40 lies halfway up: 208 - 0.5 * 200 =
  // 108.
  return {area.left() + (value.x() - x_.minimum) / x_.span * area.width(),
          area.bottom() - (value.y() - y_.minimum) / y_.span * area.height()};
}

// Draws divisions + 1 dotted lines per axis, both ends included, then a solid frame over the outer
// ones, then one label per grid line.
void XYPlot::DrawGrid(QPainter& painter, const QRectF& area) const {
  painter.setPen(QPen(grid_, 1, Qt::DotLine));
  for (int i = 0; i <= x_.divisions; ++i) {
    const double px = area.left() + area.width() * i / x_.divisions;
    painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
  }
  for (int i = 0; i <= y_.divisions; ++i) {
    const double py = area.bottom() - area.height() * i / y_.divisions;
    painter.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
  }
  painter.setPen(QPen(grid_, 1));
  painter.drawRect(area);

  painter.setPen(labels_);
  const QFontMetricsF metrics(painter.font());
  for (int i = 0; i <= x_.divisions; ++i) {
    const QString label = AxisLabel(x_.minimum + x_.span * i / x_.divisions);
    const double px = area.left() + area.width() * i / x_.divisions;
    const double w = metrics.horizontalAdvance(label);
    // Each label is centred under its line, but shifted left where needed so the last one ends a
    // pixel inside the widget's right edge.
    painter.drawText(QPointF(std::min(px - w / 2, width() - w - 1), area.bottom() + metrics.ascent() + 3),
                     label);
  }
  for (int i = 0; i <= y_.divisions; ++i) {
    const QString label = AxisLabel(y_.minimum + y_.span * i / y_.divisions);
    const double py = area.bottom() - area.height() * i / y_.divisions;
    const double w = metrics.horizontalAdvance(label);
    // Y labels are right-aligned 4 pixels left of the axis and lowered by about half their ascent,
    // so they sit roughly centred on their line.
    painter.drawText(QPointF(area.left() - w - 4, py + metrics.ascent() / 2 - 1), label);
  }
}

void XYPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Qt does not clear an opaque widget before painting, so this fill has to cover every pixel
  // first.
  painter.fillRect(rect(), background_);
  QFont small = font();
  small.setPixelSize(10);
  painter.setFont(small);
  const QRectF area = plotArea();
  DrawGrid(painter, area);

  // Traces are cut at the axes' ends.
  painter.setClipRect(area.adjusted(-1, -1, 1, 1));
  // Antialiasing is turned on only after the grid, so the grid and labels stay sharp while the
  // traces are smoothed.
  painter.setRenderHint(QPainter::Antialiasing);
  for (const Channel& channel : channels_) {
    const Trace& trace = channel.trace;
    // A single point draws no line but can still get a marker below; an empty channel draws
    // nothing.
    if (channel.points.size() > 1) {
      QPainterPath path(pixelOf(channel.points.front()));
      for (qsizetype i = 1; i < channel.points.size(); ++i) path.lineTo(pixelOf(channel.points[i]));
      painter.setPen(QPen(trace.colour, trace.lineWidth, trace.style, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
    }
    if (trace.markers) {
      painter.setPen(QPen(trace.colour, trace.markerPenWidth));
      painter.setBrush(Qt::NoBrush);
      for (const QPointF& point : channel.points)
        painter.drawEllipse(pixelOf(point), trace.markerSize, trace.markerSize);
    }
  }
}

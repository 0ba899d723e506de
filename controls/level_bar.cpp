/*
 * Paints a framed meter whose fill runs from the bottom or from the left in proportion to the
 * position within the range. A valid solid fill colour paints one block; otherwise the fill is
 * split into three zones by fractions of the range and overlaid with gap lines every five pixels.
 * The setters only store values and ask for a repaint.
 */
#include "controls/level_bar.h"

#include <QPainter>
#include <algorithm>

LevelBar::LevelBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {}

void LevelBar::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  // Clamps the current position into the new range.
  setPosition(position_);
  update();
}

void LevelBar::setPosition(int position) {
  const int clamped = std::clamp(position, minimum_, maximum_);
  if (clamped == position_) return;
  position_ = clamped;
  update();
}

void LevelBar::setFillColour(const QColor& colour) {
  fillColour_ = colour;
  update();
}

void LevelBar::setZones(const QColor& low, const QColor& middle, const QColor& high,
                        double middleFrom, double highFrom) {
  zoneColours_[0] = low;
  zoneColours_[1] = middle;
  zoneColours_[2] = high;
  middleFrom_ = std::clamp(middleFrom, 0.0, 1.0);
  // The high zone cannot begin before the middle one, so the zones never overlap.
  highFrom_ = std::clamp(highFrom, middleFrom_, 1.0);
  update();
}

void LevelBar::setUnlitColour(const QColor& colour) {
  unlit_ = colour;
  update();
}

QSize LevelBar::sizeHint() const {
  return orientation_ == Qt::Vertical ? QSize(12, 120) : QSize(200, 16);
}

void LevelBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(rect(), unlit_);
  painter.setPen(QColor(90, 90, 90));
  painter.drawRect(frame);

  const int span = maximum_ - minimum_;
  // An empty range, or a position at the minimum, shows only the background and frame.
  if (span <= 0 || position_ <= minimum_) return;
  const QRect inner = frame.adjusted(2, 2, -1, -1);
  const bool vertical = orientation_ == Qt::Vertical;
  const int length = vertical ? inner.height() : inner.width();
  const double filled = double(position_ - minimum_) / span;
  if (fillColour_.isValid()) {
    // Example: position 50 of 0..100 over 100 pixels fills 50 pixels, from the bottom up when
    // vertical.
    const int b = int(filled * length);
    painter.fillRect(vertical ? QRect(inner.left(), inner.bottom() - b + 1, inner.width(), b)
                              : QRect(inner.left(), inner.top(), b, inner.height()),
                     fillColour_);
    return;
  }
  // Zone boundaries as fractions of the range; the fill is drawn zone by zone.
  struct Zone {
    double from, to;
    QColor colour;
  };
  const Zone zones[] = {{0.0, middleFrom_, zoneColours_[0]},
                        {middleFrom_, highFrom_, zoneColours_[1]},
                        {highFrom_, 1.0, zoneColours_[2]}};
  for (const Zone& zone : zones) {
    const double end = std::min(filled, zone.to);
    if (end <= zone.from) continue;  // not reached, or an empty zone
    // Example with the default zones, 80 pixels and position 80 of 100: green covers pixels 0 to
    // 56, yellow 56 to 64, and red is not reached.
    const int a = int(zone.from * length);
    const int b = int(end * length);
    if (b <= a) continue;
    QRect part = vertical ? QRect(inner.left(), inner.bottom() - b + 1, inner.width(), b - a)
                          : QRect(inner.left() + a, inner.top(), b - a, inner.height());
    painter.fillRect(part, zone.colour);
  }
  // Thin gaps give the meter its segmented look.
  painter.setPen(unlit_);
  // Lines at 4, 9, 14 and so on from the start of the inner area, drawn in the unlit colour along
  // the whole length, filled or not.
  for (int s = 4; s < length; s += 5) {
    if (vertical)
      painter.drawLine(inner.left(), inner.bottom() - s, inner.right(), inner.bottom() - s);
    else
      painter.drawLine(inner.left() + s, inner.top(), inner.left() + s, inner.bottom());
  }
}

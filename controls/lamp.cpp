/*
 * Draws the lamp as a shaded circle centred in the widget, repainting when the state changes or a
 * colour is set.
 */
#include "controls/lamp.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

Lamp::Lamp(QWidget* parent) : QWidget(parent) {}

void Lamp::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  update();
}

void Lamp::setColor(const QColor& colour) {
  colour_ = colour;
  update();
}

void Lamp::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Two pixels smaller than the shorter side, so the 1-pixel outline stays inside the widget.
  const qreal size = std::min(width(), height()) - 2;
  const QRectF circle((width() - size) / 2, (height() - size) / 2, size, size);
  const QColor body = active_ ? colour_ : colour_.darker(350);
  // The highlight sits up and to the left of centre; an unlit lamp uses a much darker body and a
  // fainter highlight.
  QRadialGradient light(circle.center() - QPointF(size / 6, size / 6), size / 1.4);
  light.setColorAt(0, active_ ? body.lighter(170) : body.lighter(130));
  light.setColorAt(1, body);
  painter.setPen(QPen(QColor(40, 40, 40), 1));
  painter.setBrush(light);
  painter.drawEllipse(circle);
}

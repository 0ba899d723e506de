/*
 * Implements a slider with its own geometry, painting and input: positions map linearly onto a
 * groove inset by half a thumb length at each end. A press on the thumb starts a relative drag; a
 * press elsewhere pages towards the pointer at once and then by timer, until the thumb reaches it
 * or the button is released. Wheel, keys and paging all go through moveTo(), and each position
 * change emits changed().
 */
#include "controls/track_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kThumbLength = 22;
constexpr int kThumbThickness = 14;
// Paging while the groove is held: a first pause, then a steady repeat.
constexpr int kPageRepeatDelayMs = 300;
constexpr int kPageRepeatMs = 50;
}  // namespace

TrackBar::TrackBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
  setFocusPolicy(Qt::StrongFocus);
  // The first timeout comes after the start delay; switching to the shorter interval here makes
  // the later ones repeat faster.
  connect(&pageRepeat_, &QTimer::timeout, this, [this] {
    pageRepeat_.setInterval(kPageRepeatMs);
    pageTowardsPointer();
  });
}

void TrackBar::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  const int clamped = std::clamp(position_, minimum_, maximum_);
  update();
  // changed() is emitted only when the new range moves the position.
  if (clamped != position_) {
    position_ = clamped;
    emit changed(position_);
  }
}

void TrackBar::setPosition(int position) {
  // A request equal to the current position emits nothing.
  if (position == position_) return;
  position_ = std::clamp(position, minimum_, maximum_);
  update();
  emit changed(position_);
}

void TrackBar::moveTo(int position) { setPosition(std::clamp(position, minimum_, maximum_)); }

QSize TrackBar::sizeHint() const {
  return orientation_ == Qt::Vertical ? QSize(28, 160) : QSize(160, 28);
}

QRect TrackBar::grooveRect() const {
  // The thumb's centre travels the groove from end to end.
  if (orientation_ == Qt::Vertical)
    return QRect(width() / 2 - 2, kThumbLength / 2, 4, std::max(1, height() - kThumbLength));
  return QRect(kThumbLength / 2, height() / 2 - 2, std::max(1, width() - kThumbLength), 4);
}

int TrackBar::pixelOfPosition(int position) const {
  const QRect groove = grooveRect();
  const int span = maximum_ - minimum_;
  const double fraction =
      span > 0 ? double(std::clamp(position, minimum_, maximum_) - minimum_) / span : 0.0;
  // Vertical bars grow upwards: the minimum sits at the groove's bottom.
  if (orientation_ == Qt::Vertical) return groove.bottom() - int(fraction * (groove.height() - 1));
  return groove.left() + int(fraction * (groove.width() - 1));
}

QRect TrackBar::thumbRect() const {
  const int centre = pixelOfPosition(position_);
  if (orientation_ == Qt::Vertical) {
    // The thumb is centred on the position's pixel, half a thumb length along the groove and twice
    // the thickness across it.
    return QRect(width() / 2 - kThumbThickness, centre - kThumbLength / 4, 2 * kThumbThickness,
                 kThumbLength / 2);
  }
  return QRect(centre - kThumbLength / 4, height() / 2 - kThumbThickness, kThumbLength / 2,
               2 * kThumbThickness);
}

int TrackBar::positionAt(QPoint point) const {
  const QRect groove = grooveRect();
  const int span = maximum_ - minimum_;
  double fraction;
  if (orientation_ == Qt::Vertical)
    fraction = double(groove.bottom() - point.y()) / std::max(1, groove.height() - 1);
  else
    fraction = double(point.x() - groove.left()) / std::max(1, groove.width() - 1);
  fraction = std::clamp(fraction, 0.0, 1.0);
  // Rounds to the nearest step: on a 0..10 range, a point 34 percent of the way along gives 3.
  return minimum_ + int(fraction * span + 0.5);
}

void TrackBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect groove = grooveRect();
  painter.setPen(Qt::NoPen);
  painter.setBrush(isEnabled() ? QColor(30, 30, 30) : QColor(120, 120, 120));
  painter.drawRoundedRect(groove, 2, 2);

  const QRect thumb = thumbRect();
  QLinearGradient face(thumb.topLeft(), thumb.bottomLeft());
  face.setColorAt(0, QColor(235, 235, 235));
  face.setColorAt(1, QColor(150, 150, 150));
  painter.setPen(QPen(hasFocus() ? QColor(40, 110, 200) : QColor(70, 70, 70), 1));
  painter.setBrush(face);
  painter.drawRoundedRect(thumb, 3, 3);
  painter.setPen(QPen(QColor(60, 60, 60), 1));
  if (orientation_ == Qt::Vertical)
    painter.drawLine(thumb.left() + 3, thumb.center().y(), thumb.right() - 3, thumb.center().y());
  else
    painter.drawLine(thumb.center().x(), thumb.top() + 3, thumb.center().x(), thumb.bottom() - 3);
}

void TrackBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  if (thumbRect().contains(at)) {
    // Grabbing the thumb keeps the value; the drag then moves it from there
    // by as much as the pointer moves.
    dragging_ = true;
    grabPoint_ = at;
    grabPosition_ = position_;
    return;
  }
  // The first page step is taken at once; the timer repeats it after the longer delay if the thumb
  // has not yet reached the pointer.
  paging_ = true;
  pagePointer_ = at;
  pageTowardsPointer();
  if (paging_) pageRepeat_.start(kPageRepeatDelayMs);
}

void TrackBar::pageTowardsPointer() {
  const int target = positionAt(pagePointer_);
  // Paging stops when the button is up, the thumb is under the pointer, or the target is reached.
  if (!paging_ || thumbRect().contains(pagePointer_) || target == position_) {
    pageRepeat_.stop();
    return;
  }
  // Each step moves at most one page and never past the pointer's position.
  if (target > position_)
    moveTo(std::min(position_ + pageSize_, target));
  else
    moveTo(std::max(position_ - pageSize_, target));
}

void TrackBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (paging_) {
    // While paging, a move only changes the target of the next step.
    pagePointer_ = at;
    return;
  }
  if (!dragging_) return;
  const QRect groove = grooveRect();
  const bool vertical = orientation_ == Qt::Vertical;
  const int pixels = vertical ? grabPoint_.y() - at.y() : at.x() - grabPoint_.x();
  const int travel = std::max(1, (vertical ? groove.height() : groove.width()) - 1);
  // Example: on a 160-pixel-high 0..100 bar the travel is 137 pixels, and a 10-pixel drag upwards
  // moves 7 steps.
  const double steps = double(pixels) * (maximum_ - minimum_) / travel;
  moveTo(grabPosition_ + int(std::lround(steps)));
}

void TrackBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  paging_ = false;
  pageRepeat_.stop();
}

// Ends any drag or paging, as the release may not arrive once the bar is hidden.
void TrackBar::hideEvent(QHideEvent* event) {
  dragging_ = false;
  paging_ = false;
  pageRepeat_.stop();
  QWidget::hideEvent(event);
}

void TrackBar::wheelEvent(QWheelEvent* event) {
  // One step per 120 units of wheel angle, the usual notch; an event with a smaller delta moves
  // nothing, and the event is accepted either way.
  const int steps = event->angleDelta().y() / 120;
  if (steps != 0) moveTo(position_ + steps);
  event->accept();
}

void TrackBar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
      moveTo(position_ + 1);
      break;
    case Qt::Key_Down:
    case Qt::Key_Left:
      moveTo(position_ - 1);
      break;
    case Qt::Key_PageUp:
      moveTo(position_ + pageSize_);
      break;
    case Qt::Key_PageDown:
      moveTo(position_ - pageSize_);
      break;
    case Qt::Key_Home:
      moveTo(minimum_);
      break;
    case Qt::Key_End:
      moveTo(maximum_);
      break;
    default:
      // Other keys go to the base handler, so they can reach the parent.
      QWidget::keyPressEvent(event);
  }
}

/*
 * Builds the two auto-repeating arrow buttons of UpDown and turns each of their clicks into a
 * one-step move of the clamped position, followed by Stepped and then Clicked. SetRange and
 * SetPosition use the same clamp, so the position stays within minimum..maximum.
 */
#include "eqview/up_down.h"

#include <QToolButton>
#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setAutoRepeat(true);
  down_->setAutoRepeat(true);
  setFocusPolicy(Qt::StrongFocus);
  connect(up_, &QToolButton::clicked, this, [this] { Click(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { Click(-1); });
}

void UpDown::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  // A maximum below the minimum shrinks the range to the minimum alone.
  maximum_ = std::max(minimum, maximum);
  position_ = std::clamp(position_, minimum_, maximum_);
}

void UpDown::SetPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

void UpDown::Click(int step) {
  const int before = position_;
  SetPosition(position_ + step);
  // An up click with the position already at the maximum leaves it unchanged, so Stepped reports
  // 0.
  emit Stepped(position_ > before ? 1 : position_ < before ? -1 : 0);
  emit Clicked();
}

void UpDown::resizeEvent(QResizeEvent*) {
  // With an odd height, the lower button gets the extra row: a height of 21 gives 10 and 11.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

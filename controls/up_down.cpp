/*
 * Keeps the position itself rather than in the buttons: each arrow click, repeated while held,
 * goes through step(), which clamps and raises clicked(). setRange and setPosition only clamp, so
 * changes made by the program raise nothing.
 */
#include "controls/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
  up_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  up_->setAutoRepeat(true);
  down_ = new QToolButton(this);
  down_->setArrowType(Qt::DownArrow);
  down_->setAutoRepeat(true);
  for (QToolButton* button : {up_, down_}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
  }
  connect(up_, &QToolButton::clicked, this, [this] { step(true); });
  connect(down_, &QToolButton::clicked, this, [this] { step(false); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void UpDown::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  position_ = std::clamp(position_, minimum_, maximum_);
}

void UpDown::setPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

void UpDown::step(bool up) {
  // Computed in 64 bits so that a step near the int limits cannot overflow.
  const long long next = static_cast<long long>(position_) + (up ? increment_ : -increment_);
  // A step past an end stops there. With maximum 100 and increment 5, an up click at 98 gives 100.
  // A further up click leaves 100 but still raises clicked(true).
  position_ = static_cast<int>(std::clamp<long long>(next, minimum_, maximum_));
  emit clicked(up);
}

/*
 * Paints a custom push button whose colours come from look(), and builds toggle and radio-group
 * behaviour on Qt's checkable state. A non-zero group index forces the button checkable, so
 * setToggle(false) cannot turn a grouped button back into a plain one. nextCheckState() runs for
 * clicks, while setDown() changes the checked state with signals blocked.
 */
#include "controls/bitmap_button.h"

#include <QPainter>

BitmapButton::BitmapButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::TabFocus);
}

void BitmapButton::setToggle(bool toggle) { setCheckable(toggle || groupIndex_ != 0); }

void BitmapButton::setGroupIndex(int groupIndex) {
  groupIndex_ = groupIndex;
  if (groupIndex_ != 0) setCheckable(true);
}

void BitmapButton::setDown(bool down) {
  // A plain button has no stay-down state, so the call does nothing.
  if (!isCheckable()) return;
  const QSignalBlocker quiet(this);  // a state set by the program is no click
  setChecked(down);
  update();
}

void BitmapButton::setStayDownColor(const QColor& colour) {
  stayDownColour_ = colour;
  update();
}

void BitmapButton::nextCheckState() {
  if (groupIndex_ == 0) {
    QAbstractButton::nextCheckState();
    return;
  }
  if (isChecked()) return;  // the down button of a group stays down
  setChecked(true);
  // Siblings are searched among the parent's direct children only; a button without a parent just
  // goes down.
  if (!parentWidget()) return;
  for (auto* sibling : parentWidget()->findChildren<BitmapButton*>(Qt::FindDirectChildrenOnly))
    if (sibling != this && sibling->groupIndex_ == groupIndex_) sibling->setDown(false);
}

BitmapButton::Look BitmapButton::look() const {
  if (!isEnabled()) return Look::Disabled;
  // QAbstractButton::isDown() is the pressed state, while this class's isDown() means checked, so
  // the base is named. Pressed wins over checked, and hot comes last.
  if (QAbstractButton::isDown()) return Look::Down;
  if (isChecked()) return Look::StayDown;
  if (hot_) return Look::Hot;
  return Look::Up;
}

QSize BitmapButton::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
  // The text plus 8 pixels on each side and 4 above and below, at least 40 by 22: a 100 by 20 text
  // gives 116 by 28.
  return {std::max(40, text.width() + 16), std::max(22, text.height() + 8)};
}

void BitmapButton::enterEvent(QEnterEvent* event) {
  hot_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void BitmapButton::leaveEvent(QEvent* event) {
  hot_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void BitmapButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-pixel antialiased border on whole pixels.
  const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

  QColor top, bottom, border(60, 60, 60), label(20, 20, 20);
  QPointF shift(0, 0);
  switch (look()) {
    case Look::Up:
      top = QColor(236, 236, 236);
      bottom = QColor(190, 190, 190);
      break;
    case Look::Hot:
      top = QColor(250, 250, 250);
      bottom = QColor(212, 222, 236);
      border = QColor(60, 110, 190);
      break;
    case Look::Down:
      top = QColor(150, 150, 150);
      bottom = QColor(196, 196, 196);
      shift = QPointF(1, 1);
      break;
    case Look::StayDown:
      top = stayDownColour_.lighter(125);
      bottom = stayDownColour_;
      border = stayDownColour_.darker(170);
      // A stay-down label moves one pixel down; a pressed one moves one pixel right and down.
      shift = QPointF(0, 1);
      break;
    case Look::Disabled:
      top = QColor(225, 225, 225);
      bottom = QColor(215, 215, 215);
      border = QColor(170, 170, 170);
      label = QColor(150, 150, 150);
      break;
  }
  QLinearGradient fill(face.topLeft(), face.bottomLeft());
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(face, 3, 3);
  painter.setPen(label);
  painter.drawText(QRectF(rect()).translated(shift), Qt::AlignCenter | Qt::TextShowMnemonic,
                   text());
}

/*
 * Turns Enter and real focus loss into commitRequested(), and filters typed non-digit characters
 * when digits only is set.
 */
#include "controls/entry_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

EntryEdit::EntryEdit(QWidget* parent) : QLineEdit(parent) {}

void EntryEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    emit commitRequested();
  } else if (digitsOnly_ && !event->text().isEmpty() && event->text().front().isPrint() &&
             !(event->modifiers() & Qt::ControlModifier)) {
    for (QChar c : event->text()) {
      // The whole typed text is refused if any one character is not a digit.
      if (c < u'0' || c > u'9') {
        event->accept();  // refused, as a number-only edit does
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(event);
}

void EntryEdit::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  QLineEdit::focusOutEvent(event);
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) emit commitRequested();
}

/*
 * Sets up a password field limited to four characters, shown as stars by a private proxy style,
 * with typed text raised to upper case.
 */
#include "controls/password_edit.h"

#include <QProxyStyle>

namespace {
// Shows '*' for every character, whatever the platform style would use.
class StarStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == QStyle::SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};
}  // namespace

PasswordEdit::PasswordEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(4);
  setEchoMode(QLineEdit::Password);
  auto* style = new StarStyle;
  // Parented to the edit, so the style is deleted with it.
  style->setParent(this);
  setStyle(style);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // textEdited is not raised by setText(), so this does not run again; the cursor is restored
  // because setText() moves it to the end.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    const int cursor = cursorPosition();
    setText(upper);
    setCursorPosition(cursor);
  });
}

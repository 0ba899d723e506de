/*
 * Factory functions that make and lay out the shared widgets of the edit dialogs, each giving back
 * a widget or layout parented to what it is given so Qt frees it with that parent. The buttons get
 * a private event filter that turns Enter into a click. The name-dialog layout builds on
 * DialogLayout and ButtonRow.
 */
#include "app/dialogs/dialog_parts.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QLabel* HeadingLabel(QWidget* parent, const char* objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  QFont strong = label->font();
  strong.setBold(true);
  label->setFont(strong);
  return label;
}

QLineEdit* NameEdit(QWidget* parent, const QString& objectName, int maxLength, int widthChars) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  edit->setMaxLength(maxLength);
  edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  // The minimum width is the advance of widthChars copies of the wide glyph W; for example 10
  // gives the width of WWWWWWWWWW.
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(widthChars, QLatin1Char('W'))));
  return edit;
}

namespace {

// Enter or Return on a focused button presses it, as Space does. The dialogs'
// buttons are not auto-default (an auto-default button would also be pressed
// by the Enter that an edit already takes as OK), so without this a focused
// OK would ignore Enter.
class PressOnEnter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // The cast holds because this filter is installed only by DialogButton, on a QPushButton.
    auto* button = static_cast<QPushButton*>(watched);
    if (button->isEnabled()) button->click();
    // Enter is consumed even on a disabled button, so it never reaches the dialog.
    return true;
  }
};

}  // namespace

QPushButton* DialogButton(QWidget* parent, const char* objectName) {
  auto* button = new QPushButton(parent);
  button->setObjectName(objectName);
  button->setAutoDefault(false);
  // The filter is a child of the button, so it is deleted with it.
  button->installEventFilter(new PressOnEnter(button));
  return button;
}

QBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

QBoxLayout* DialogLayout(QDialog& dialog) {
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(12);
  // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  return layout;
}

void LayOutNameDialog(QDialog& dialog, QLabel& heading, QLabel& label, QLineEdit& edit,
                      QPushButton& ok, QPushButton& cancel) {
  auto* row = new QHBoxLayout;
  row->addWidget(&label);
  row->addWidget(&edit, 1);
  QBoxLayout* layout = DialogLayout(dialog);
  layout->addWidget(&heading);
  layout->addLayout(row);
  layout->addLayout(ButtonRow({&ok, &cancel}));
}

void LayOutQuestion(QDialog& dialog, QLabel& question, QPushButton& ok, QPushButton& cancel) {
  question.setAlignment(Qt::AlignCenter);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(&ok);
  buttons->addWidget(&cancel);
  // Stretches on both sides centre the two buttons, unlike ButtonRow's right alignment.
  buttons->addStretch();
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(24, 20, 24, 14);
  layout->setSpacing(16);
  layout->addWidget(&question);
  layout->addLayout(buttons);
}

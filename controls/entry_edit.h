// A one-line edit for a typed value. It asks for a commit when Enter is
// pressed in it (the key then goes on as usual) and when the focus moves on
// to another control; a popup opening over it or a switch to another window
// is not leaving the edit, so a half-typed value is never committed then.
// A digits-only edit refuses typed characters other than digits; pasted
// text is not filtered and goes through the commit's checks like any other.
#pragma once

#include <QLineEdit>

class EntryEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit EntryEdit(QWidget* parent = nullptr);

  void setDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }
  bool digitsOnly() const { return digitsOnly_; }

 signals:
  void commitRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool digitsOnly_ = false;
};

// The message list: a text list with a Clear button. The program creates it
// and never shows it.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TfmMemo : public QWidget {
  Q_OBJECT
 public:
  explicit TfmMemo(QWidget* parent = nullptr);

  QPlainTextEdit* memo() const { return Memo_; }
  QPushButton* clearButton() const { return bnClearMemo_; }

 private:
  QPlainTextEdit* Memo_;
  QPushButton* bnClearMemo_;
};

// The message list: a text list with a Clear button. The program creates it
// and never shows it.
#pragma once

#include <QWidget>

#include "controls/built_on_first_show.h"

class QPlainTextEdit;
class QPushButton;

class TfmMemo : public BuiltOnFirstShow<QWidget> {
  Q_OBJECT
 public:
  explicit TfmMemo(QWidget* parent = nullptr);

  QPlainTextEdit* memo() const { return Built(Memo_); }
  QPushButton* clearButton() const { return Built(bnClearMemo_); }

 protected:
  void BuildContents() override;

 private:
  QPlainTextEdit* Memo_ = nullptr;
  QPushButton* bnClearMemo_ = nullptr;
};

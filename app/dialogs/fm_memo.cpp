/*
 * Builds the message list's text box and Clear button in BuildContents; the constructor sets only
 * the window's name, title and size, so those hold even before any control exists.
 */
#include "app/dialogs/fm_memo.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmMemo::TfmMemo(QWidget* parent) : BuiltOnFirstShow<QWidget>(parent, Qt::Window) {
  setObjectName("fmMemo");
  setWindowTitle("Message List");
  resize(420, 320);
}

void TfmMemo::BuildContents() {
  Memo_ = new QPlainTextEdit("Memo", this);
  Memo_->setObjectName("Memo");
  Memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  bnClearMemo_ = new QPushButton("Clear", this);
  bnClearMemo_->setObjectName("bnClearMemo");
  // Clear empties the text box directly, with no handler of the window in between.
  connect(bnClearMemo_, &QPushButton::clicked, Memo_, &QPlainTextEdit::clear);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo_);
  layout->addWidget(bnClearMemo_, 0, Qt::AlignRight);
}

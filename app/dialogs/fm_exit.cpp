/*
 * Builds the quit question on first use and turns every way of closing it into one answered()
 * signal. ask() builds the controls first because it re-captions them on each opening, so a
 * language change shows the next time the dialog opens. openModal returns at once, and the answer
 * arrives later through the finished() connection made in the constructor.
 */
#include "app/dialogs/fm_exit.h"

#include <QLabel>
#include <QPushButton>

#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/open_modal.h"
#include "editors/main_window_services.h"

TfmExit::TfmExit(MainWindowServices& services, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services) {
  setObjectName("fmExit");
  // reject() also covers the close box and Escape.
  connect(this, &QDialog::finished, this,
          [this](int result) { emit answered(result == QDialog::Accepted); });
}

void TfmExit::BuildContents() {
  lbExit_ = new QLabel(this);
  lbExit_->setObjectName("lbExit");
  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  btnCancel_ = new QPushButton(this);
  btnCancel_->setObjectName("btnCancel");
  // Cancel is the default button, so Enter pressed without choosing keeps the program running.
  btnCancel_->setDefault(true);
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

  LayOutQuestion(*this, *lbExit_, *btnOK_, *btnCancel_);
}

void TfmExit::ask() {
  EnsureBuilt();
  setWindowTitle(services_.languageText("SID_INFO_TITLE"));
  lbExit_->setText(services_.languageText("SID_EXIT_QUIT"));
  btnOK_->setText(services_.languageText("SID_EXIT_OK"));
  btnCancel_->setText(services_.languageText("SID_EXIT_CANCEL"));
  openModal(this);
}

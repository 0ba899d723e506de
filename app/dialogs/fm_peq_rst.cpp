/*
 * Asks for confirmation before resetting one channel's EQ bands; on OK it passes the stored
 * channel to the resetBands callback. BuildContents makes the controls, and each showEvent
 * captions them in the current language and then focuses Cancel.
 */
#include "app/dialogs/fm_peq_rst.h"

#include <QLabel>
#include <QPushButton>
#include <limits>

#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/open_modal.h"
#include "editors/main_window_services.h"

TfmPeqRst::TfmPeqRst(MainWindowServices& services, std::function<void(int)> resetBands,
                     QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services), resetBands_(std::move(resetBands)) {
  setObjectName("fmPeqRst");
}

void TfmPeqRst::BuildContents() {
  lbReset_ = new QLabel(this);
  lbReset_->setObjectName("lbReset");
  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  btnCancel_ = new QPushButton(this);
  btnCancel_->setObjectName("btnCancel");
  // A reset cannot be undone: Enter cancels, wherever the focus was left.
  btnOK_->setAutoDefault(false);
  btnCancel_->setDefault(true);
  connect(btnOK_, &QPushButton::clicked, this, &TfmPeqRst::OkClicked);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

  LayOutQuestion(*this, *lbReset_, *btnOK_, *btnCancel_);
}

void TfmPeqRst::showDialog() { openModal(this); }

void TfmPeqRst::showEvent(QShowEvent* event) {
  setWindowTitle(services_.languageText("SID_PEQRST"));
  lbReset_->setText(services_.languageText("SID_PEQRST_RESET"));
  btnOK_->setText(services_.languageText("SID_PEQRST_OK"));
  btnCancel_->setText(services_.languageText("SID_PEQRST_CANCEL"));
  BuiltOnFirstShow<QDialog>::showEvent(event);
  // Focus is set after the base's showEvent, so Cancel is focused when the dialog appears,
  // matching Enter's default.
  btnCancel_->setFocus();
}

void TfmPeqRst::OkClicked() {
  // Hidden first, so the window being reset is not covered while it redraws.
  hide();
  // Skips the reset when the callback is empty or when the channel would turn negative in the cast
  // to int. The dialog is accepted in every case.
  if (resetBands_ && channel_ <= static_cast<unsigned>(std::numeric_limits<int>::max()))
    resetBands_(static_cast<int>(channel_));
  accept();
}

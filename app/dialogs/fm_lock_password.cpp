/*
 * Connects the unlock dialog's controls to UnlockFlow, which decides what happens. OK, or Enter in
 * the edit, submits the edit's text to the flow. The flow's passwordRejected puts the placeholder
 * back for another try, and its finished signal closes the dialog as accepted. showDialog starts
 * the flow before opening, and reject passes Cancel to the flow while the flow is active.
 */
#include "app/dialogs/fm_lock_password.h"

#include <QLabel>
#include <QPushButton>

#include "editors/main_window_services.h"
#include "app/dialogs/open_modal.h"
#include "app/dialogs/password_dialog_layout.h"
#include "controls/password_edit.h"

TfmLockPassword::TfmLockPassword(MainWindowServices& services, DialogService& dialogs,
                                 QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services), flow_(services, dialogs) {
  setObjectName("fmLockPassWord");
  // Connected once, in the constructor; resetEdit builds the controls itself, so a rejection
  // signalled before the first opening still finds an edit.
  connect(&flow_, &UnlockFlow::passwordRejected, this, &TfmLockPassword::resetEdit);
  connect(&flow_, &UnlockFlow::finished, this, [this] { done(QDialog::Accepted); });
}

void TfmLockPassword::BuildContents() {
  lblLockPassword_ = new QLabel(this);
  lblLockPassword_->setObjectName("lblLockPassword");
  edName_ = new PasswordEdit(this);
  edName_->setObjectName("edName");
  edName_->setFixedWidth(90);
  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  // Neither button is auto-default, so Enter in the edit reaches OK only through the returnPressed
  // connection.
  btnOK_->setAutoDefault(false);
  bnCancel_ = new QPushButton(this);
  bnCancel_->setObjectName("bnCancel");
  bnCancel_->setAutoDefault(false);

  connect(edName_, &QLineEdit::returnPressed, btnOK_, &QPushButton::click);
  connect(btnOK_, &QPushButton::clicked, this, [this] { flow_.submit(edName_->text()); });
  connect(bnCancel_, &QPushButton::clicked, this, &TfmLockPassword::reject);

  LayOutPasswordDialog(*this, *lblLockPassword_, *edName_, *btnOK_, *bnCancel_);
}

void TfmLockPassword::showDialog() {
  // Returning here keeps an open dialog from calling flow_.begin() a second time.
  if (isVisible()) return;
  EnsureBuilt();
  setWindowTitle(services_.languageText("SID_UNLOCK_TITLE"));
  lblLockPassword_->setText(services_.languageText("SID_UNLOCK_PASSWORD"));
  btnOK_->setText(services_.languageText("SID_EXIT_OK"));
  bnCancel_->setText(services_.languageText("SID_EXIT_CANCEL"));
  flow_.begin();
  openModal(this);
  // Reset after opening, so the focus and the selection apply to the shown edit.
  resetEdit();
}

void TfmLockPassword::resetEdit() {
  EnsureBuilt();
  edName_->setText("****");
  edName_->setFocus();
  edName_->selectAll();
}

void TfmLockPassword::reject() {
  // When no flow is active, for example after it has finished, the dialog simply closes.
  if (flow_.isActive())
    flow_.cancel();  // ends the connection and finishes the dialog
  else
    QDialog::reject();
}

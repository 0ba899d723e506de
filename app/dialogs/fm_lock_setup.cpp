/*
 * Connects the lock setup dialog's controls to LockSetupFlow. OK, or Enter in the edit, submits
 * the edit's text, and the flow's finished signal closes the dialog as accepted. showDialog fills
 * the edit with kDefaultPassword on every opening and selects it, so typing replaces it. reject
 * lets the flow cancel unless the flow is already closing, in which case the window just closes.
 */
#include "app/dialogs/fm_lock_setup.h"

#include <QLabel>
#include <QPushButton>

#include "editors/main_window_services.h"
#include "app/dialogs/open_modal.h"
#include "app/dialogs/password_dialog_layout.h"
#include "controls/password_edit.h"

TfmLockSetup::TfmLockSetup(MainWindowServices& services, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services), flow_(services) {
  setObjectName("fmLockSetup");
  connect(&flow_, &LockSetupFlow::finished, this, [this] { done(QDialog::Accepted); });
}

void TfmLockSetup::BuildContents() {
  lblLockPassword_ = new QLabel(this);
  lblLockPassword_->setObjectName("lblLockPassword");
  edName_ = new PasswordEdit(this);
  edName_->setObjectName("edName");
  edName_->setFixedWidth(90);
  edName_->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  // Neither button is auto-default, so Enter in the edit reaches OK only through the returnPressed
  // connection.
  btnOK_->setAutoDefault(false);
  btnExit_ = new QPushButton(this);
  btnExit_->setObjectName("btnExit");
  btnExit_->setAutoDefault(false);

  connect(edName_, &QLineEdit::returnPressed, btnOK_, &QPushButton::click);
  connect(btnOK_, &QPushButton::clicked, this, [this] { flow_.submit(edName_->text()); });
  connect(btnExit_, &QPushButton::clicked, this, &TfmLockSetup::reject);

  LayOutPasswordDialog(*this, *lblLockPassword_, *edName_, *btnOK_, *btnExit_);
}

void TfmLockSetup::showDialog() {
  EnsureBuilt();
  setWindowTitle(services_.languageText("SID_LOCK_TITLE"));
  lblLockPassword_->setText(services_.languageText("SID_LOCK_PASSWORD"));
  btnOK_->setText(services_.languageText("SID_EXIT_OK"));
  btnExit_->setText(services_.languageText("SID_EXIT_CANCEL"));
  // Refilled on every opening, so a password typed during an earlier opening is not offered again.
  edName_->setText(kDefaultPassword);
  openModal(this);
  // setFocus gives the edit focus despite its click-only focus policy, so the default password is
  // selected and ready to be typed over.
  edName_->setFocus();
  edName_->selectAll();
}

void TfmLockSetup::reject() {
  if (flow_.isClosing()) {
    QDialog::reject();  // the lock is sent; the disconnect timer still follows
    return;
  }
  // While the flow is not closing, Cancel, Escape and the close box all go through the flow.
  flow_.cancel();  // finishes the dialog
}

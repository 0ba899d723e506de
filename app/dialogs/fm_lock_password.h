// The unlock dialog opened while connecting to a locked processor (see
// UnlockFlow). Cancel and the close box both end the connection and stop
// every timer of the dialog.
#pragma once

#include <QDialog>
#include <cstdint>

#include "app/dialogs/unlock_flow.h"

#include "controls/built_on_first_show.h"

class DialogService;
class MainWindowServices;
class PasswordEdit;
class QLabel;
class QPushButton;

class TfmLockPassword : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  TfmLockPassword(MainWindowServices& services, DialogService& dialogs, QWidget* parent = nullptr);

  // Captions, "****" selected in the edit, opened modally without blocking.
  // Does nothing while the dialog is already open.
  void showDialog();
  // The processor's verdict on the submitted password.
  void SetCheckResult(uint8_t verdict) { flow_.setCheckResult(verdict); }

  PasswordEdit* passwordEdit() const { return Built(edName_); }
  QPushButton* okButton() const { return Built(btnOK_); }
  QPushButton* cancelButton() const { return Built(bnCancel_); }
  UnlockFlow& flow() { return flow_; }

 public:
  void reject() override;  // Cancel, Escape and the close box

 protected:
  void BuildContents() override;

 private:
  void resetEdit();

  MainWindowServices& services_;
  UnlockFlow flow_;
  QLabel* lblLockPassword_ = nullptr;
  PasswordEdit* edName_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* bnCancel_ = nullptr;
};

// The lock setup dialog: sets a password on the connected processor, which
// locks it, and then ends the connection (see LockSetupFlow).
#pragma once

#include <QDialog>

#include "app/dialogs/lock_setup_flow.h"

class MainWindowServices;
class PasswordEdit;
class QLabel;
class QPushButton;

class TfmLockSetup : public QDialog {
  Q_OBJECT
 public:
  // The password the edit offers when the dialog opens.
  static constexpr const char* kDefaultPassword = "1234";

  explicit TfmLockSetup(MainWindowServices& services, QWidget* parent = nullptr);

  // Captions, the default password selected in the edit, opened modally
  // without blocking.
  void showDialog();

  PasswordEdit* passwordEdit() const { return edName_; }
  QPushButton* okButton() const { return btnOK_; }
  QPushButton* cancelButton() const { return btnExit_; }
  LockSetupFlow& flow() { return flow_; }

 public:
  void reject() override;  // Cancel, Escape and the close box

 private:
  MainWindowServices& services_;
  LockSetupFlow flow_;
  QLabel* lblLockPassword_;
  PasswordEdit* edName_;
  QPushButton* btnOK_;
  QPushButton* btnExit_;
};

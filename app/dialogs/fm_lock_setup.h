// The lock setup dialog: sets a password on the connected processor, which
// locks it, and then ends the connection (see LockSetupFlow).
#pragma once

#include <QDialog>

#include "app/dialogs/lock_setup_flow.h"

#include "controls/built_on_first_show.h"

class MainWindowServices;
class PasswordEdit;
class QLabel;
class QPushButton;

class TfmLockSetup : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  // The password the edit offers when the dialog opens.
  static constexpr const char* kDefaultPassword = "1234";

  explicit TfmLockSetup(MainWindowServices& services, QWidget* parent = nullptr);

  // Captions, the default password selected in the edit, opened modally
  // without blocking.
  void showDialog();

  PasswordEdit* passwordEdit() const { return Built(edName_); }
  QPushButton* okButton() const { return Built(btnOK_); }
  QPushButton* cancelButton() const { return Built(btnExit_); }
  LockSetupFlow& flow() { return flow_; }

 public:
  void reject() override;  // Cancel, Escape and the close box

 protected:
  void BuildContents() override;

 private:
  MainWindowServices& services_;
  LockSetupFlow flow_;
  QLabel* lblLockPassword_ = nullptr;
  PasswordEdit* edName_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* btnExit_ = nullptr;
};

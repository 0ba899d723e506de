// The quit confirmation. It only asks: the caller acts on the answer.
#pragma once

#include <QDialog>

#include "controls/built_on_first_show.h"

class MainWindowServices;
class QLabel;
class QPushButton;

class TfmExit : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  explicit TfmExit(MainWindowServices& services, QWidget* parent = nullptr);

  // Captions the dialog in the current language and opens it modally without
  // blocking; answered() follows. Asking while it is open only raises it.
  void ask();

  QPushButton* okButton() const { return Built(btnOK_); }
  QPushButton* cancelButton() const { return Built(btnCancel_); }

 signals:
  // true after OK; false after Cancel or the close box.
  void answered(bool confirmed);

 protected:
  void BuildContents() override;

 private:
  MainWindowServices& services_;
  QLabel* lbExit_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
};

// The quit confirmation. It only asks: the caller acts on the answer.
#pragma once

#include <QDialog>

class MainWindowServices;
class QLabel;
class QPushButton;

class TfmExit : public QDialog {
  Q_OBJECT
 public:
  explicit TfmExit(MainWindowServices& services, QWidget* parent = nullptr);

  // Captions the dialog in the current language and opens it modally without
  // blocking; answered() follows. Asking while it is open only raises it.
  void ask();

  QPushButton* okButton() const { return btnOK_; }
  QPushButton* cancelButton() const { return btnCancel_; }

 signals:
  // true after OK; false after Cancel or the close box.
  void answered(bool confirmed);

 private:
  MainWindowServices& services_;
  QLabel* lbExit_;
  QPushButton* btnOK_;
  QPushButton* btnCancel_;
};

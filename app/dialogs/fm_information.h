// The information window: one message (user and device errors) and OK.
#pragma once

#include <QDialog>

class MainWindowServices;
class QLabel;
class QPushButton;

class TfmInformation : public QDialog {
  Q_OBJECT
 public:
  explicit TfmInformation(MainWindowServices& services, QWidget* parent = nullptr);

  // Puts `text` into the message label, captions the window in the current
  // language and opens it modally without blocking. finished() follows when
  // the user closes it by OK or the close box.
  void showMessage(const QString& text);

  QString messageText() const;
  QPushButton* okButton() const { return btnOK_; }

 private:
  MainWindowServices& services_;
  QLabel* lbMessage_;
  QPushButton* btnOK_;
};

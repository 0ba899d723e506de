// The information window: one message (user and device errors) and OK.
#pragma once

#include <QDialog>

#include "controls/built_on_first_show.h"

class MainWindowServices;
class QLabel;
class QPushButton;

class TfmInformation : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  explicit TfmInformation(MainWindowServices& services, QWidget* parent = nullptr);

  // Puts `text` into the message label, captions the window in the current
  // language and opens it modally without blocking. finished() follows when
  // the user closes it by OK or the close box.
  void showMessage(const QString& text);

  QString messageText() const;
  QPushButton* okButton() const { return Built(btnOK_); }

 protected:
  void BuildContents() override;

 private:
  MainWindowServices& services_;
  QLabel* lbMessage_ = nullptr;
  QPushButton* btnOK_ = nullptr;
};

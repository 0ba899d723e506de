// The EQ-reset confirmation of one channel. The EQ windows set their channel
// and open it; OK hides the dialog, then returns every band of that
// channel's EQ window to its factory setting.
#pragma once

#include <QDialog>
#include <functional>

#include "controls/built_on_first_show.h"

class MainWindowServices;
class QLabel;
class QPushButton;

class TfmPeqRst : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  // resetBands(channel): resets the bands of the EQ window of that channel;
  // a channel without one is the caller's to ignore.
  TfmPeqRst(MainWindowServices& services, std::function<void(int channel)> resetBands,
            QWidget* parent = nullptr);

  // Kept until the next call.
  void SetChannel(unsigned channel) { channel_ = channel; }
  unsigned Channel() const { return channel_; }

  // Captions it in the current language and opens it modally without
  // blocking.
  void showDialog();

  QLabel* questionLabel() const { return Built(lbReset_); }
  QPushButton* okButton() const { return Built(btnOK_); }
  QPushButton* cancelButton() const { return Built(btnCancel_); }

 protected:
  void BuildContents() override;
  void showEvent(QShowEvent* event) override;

 private:
  void OkClicked();

  MainWindowServices& services_;
  std::function<void(int)> resetBands_;
  unsigned channel_ = 0;
  QLabel* lbReset_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
};

// The one-channel name dialog, opened from a channel's name block of the
// block diagram. OK (or Enter) stores the typed name, cut to 8 bytes and
// NUL-padded, through the main window, which shows it on the block and
// sends it; Cancel changes nothing.
#pragma once

#include <QDialog>

#include "controls/built_on_first_show.h"

class ChannelNameHost;
class MainWindowServices;
class QLabel;
class QLineEdit;
class QPushButton;

class TfmChannelName : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  TfmChannelName(MainWindowServices& services, ChannelNameHost& host, QWidget* parent = nullptr);

  // The channel to rename; its label reads "InA :" .. "Out8 :".
  void SetChannel(int ch);
  // The name into the edit, trailing blanks and CR characters cut.
  void SetNameText(const QString& name);
  // Captions in the current language, opened modally without blocking, the
  // whole name selected.
  // Opened above `opener` (the window it was opened from).
  void showDialog(QWidget* opener = nullptr);

  int channel() const { return channel_; }
  QLabel* channelLabel() const { return Built(lbChannel_); }
  QLineEdit* nameEdit() const { return Built(edName_); }
  QPushButton* okButton() const { return Built(btnOK_); }
  QPushButton* cancelButton() const { return Built(bnCancel_); }

 protected:
  void BuildContents() override;

 private:
  void OkClicked();

  MainWindowServices& services_;
  ChannelNameHost& host_;
  int channel_ = 0;
  QLabel* lbChannelName_ = nullptr;
  QLabel* lbChannel_ = nullptr;
  QLineEdit* edName_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* bnCancel_ = nullptr;
};

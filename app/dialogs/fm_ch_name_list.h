// Every channel's name at once (Setting > Channel Name List): one edit per
// channel, filled from the model each time the dialog opens. Set stores, in
// channel order, only the names that differ from the model's, each cut to
// 8 bytes and NUL-padded; Exit stores nothing. Its controls are made when it
// is first opened.
#pragma once

#include <QDialog>
#include <array>

#include "controls/built_on_first_show.h"
#include "model_config.h"

class ChannelNameHost;
class MainWindowServices;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TfmChNameList : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  TfmChNameList(MainWindowServices& services, ChannelNameHost& host, QWidget* parent = nullptr);

  // The edits filled from the model, captions in the current language,
  // opened modally without blocking.
  // Opened above `opener` (the window it was opened from).
  void showDialog(QWidget* opener = nullptr);

  // Each makes the dialog's controls (hidden) when it has none yet.
  QLineEdit* nameEdit(int ch) const;
  QPushButton* setButton() const { return Built(btnOK_); }
  QPushButton* exitButton() const { return Built(btnCancel_); }

 protected:
  void BuildContents() override;

 private:
  void FillFromModel();
  void SetClicked();

  MainWindowServices& services_;
  ChannelNameHost& host_;
  std::array<QLineEdit*, model::kChannelCount> edits_{};
  QGroupBox* gbInChNameList_ = nullptr;
  QGroupBox* gbOutChNameList_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
};

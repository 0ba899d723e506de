// Every channel's name at once (Setting > Channel Name List): one edit per
// channel, filled from the model each time the dialog opens. Set stores, in
// channel order, only the names that differ from the model's, each cut to
// 8 bytes and NUL-padded; Exit stores nothing.
#pragma once

#include <QDialog>
#include <array>

#include "model_config.h"

class ChannelNameHost;
class MainWindowServices;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TfmChNameList : public QDialog {
  Q_OBJECT
 public:
  TfmChNameList(MainWindowServices& services, ChannelNameHost& host, QWidget* parent = nullptr);

  // The edits filled from the model, captions in the current language,
  // opened modally without blocking.
  // Opened above `opener` (the window it was opened from).
  void showDialog(QWidget* opener = nullptr);

  QLineEdit* nameEdit(int ch) const;
  QPushButton* setButton() const { return btnOK_; }
  QPushButton* exitButton() const { return btnCancel_; }

 private:
  void FillFromModel();
  void SetClicked();

  MainWindowServices& services_;
  ChannelNameHost& host_;
  std::array<QLineEdit*, model::kChannelCount> edits_{};
  QGroupBox* gbInChNameList_;
  QGroupBox* gbOutChNameList_;
  QPushButton* btnOK_;
  QPushButton* btnCancel_;
};

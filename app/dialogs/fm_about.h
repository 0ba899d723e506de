// The about box: the product name, the version and the year of issue.
#pragma once

#include <QDialog>

#include "controls/built_on_first_show.h"

class MainWindowServices;
class QLabel;
class QPushButton;

class TfmAbout : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  explicit TfmAbout(MainWindowServices& services, QWidget* parent = nullptr);

  // Opens it modally without blocking.
  void showDialog();

  QLabel* productNameLabel() const { return Built(ProductName_); }
  QLabel* versionLabel() const { return Built(Version_); }
  QLabel* yearLabel() const { return Built(lbYear_); }
  QPushButton* okButton() const { return Built(btnOK_); }

 protected:
  void BuildContents() override;
  void showEvent(QShowEvent* event) override;

 private:
  MainWindowServices& services_;
  QLabel* ProductName_ = nullptr;
  QLabel* Version_ = nullptr;
  QLabel* lbYear_ = nullptr;
  QPushButton* btnOK_ = nullptr;
};

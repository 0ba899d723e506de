// The about box: the product name, the version and the year of issue.
#pragma once

#include <QDialog>

class MainWindowServices;
class QLabel;
class QPushButton;

class TfmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAbout(MainWindowServices& services, QWidget* parent = nullptr);

  // Opens it modally without blocking.
  void showDialog();

  QLabel* productNameLabel() const { return ProductName_; }
  QLabel* versionLabel() const { return Version_; }
  QLabel* yearLabel() const { return lbYear_; }
  QPushButton* okButton() const { return btnOK_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MainWindowServices& services_;
  QLabel* ProductName_;
  QLabel* Version_;
  QLabel* lbYear_;
  QPushButton* btnOK_;
};

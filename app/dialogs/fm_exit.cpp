#include "app/dialogs/fm_exit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/main_window_services.h"
#include "app/dialogs/open_modal.h"

TfmExit::TfmExit(MainWindowServices& services, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services) {
  setObjectName("fmExit");
  // reject() also covers the close box and Escape.
  connect(this, &QDialog::finished, this,
          [this](int result) { emit answered(result == QDialog::Accepted); });
}

void TfmExit::BuildContents() {
  lbExit_ = new QLabel(this);
  lbExit_->setObjectName("lbExit");
  lbExit_->setAlignment(Qt::AlignCenter);
  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  btnCancel_ = new QPushButton(this);
  btnCancel_->setObjectName("btnCancel");
  btnCancel_->setDefault(true);
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK_);
  buttons->addWidget(btnCancel_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 14);
  layout->setSpacing(16);
  layout->addWidget(lbExit_);
  layout->addLayout(buttons);
}

void TfmExit::ask() {
  EnsureBuilt();
  setWindowTitle(services_.languageText("SID_INFO_TITLE"));
  lbExit_->setText(services_.languageText("SID_EXIT_QUIT"));
  btnOK_->setText(services_.languageText("SID_EXIT_OK"));
  btnCancel_->setText(services_.languageText("SID_EXIT_CANCEL"));
  openModal(this);
}

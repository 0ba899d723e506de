/*
 * Shows one message with an OK button and builds the controls on first use. showMessage replaces
 * the label text and the captions on every call, then opens the window without blocking.
 * messageText reads the label back and builds the controls if there are none, so before any
 * message it returns the placeholder text set in BuildContents.
 */
#include "app/dialogs/fm_information.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/main_window_services.h"
#include "app/dialogs/open_modal.h"

TfmInformation::TfmInformation(MainWindowServices& services, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services) {
  setObjectName("fmInformation");
}

void TfmInformation::BuildContents() {
  // This placeholder stays until showMessage replaces it.
  lbMessage_ = new QLabel("You Must Connect First !!", this);
  lbMessage_->setObjectName("lbMessage");
  lbMessage_->setAlignment(Qt::AlignCenter);
  lbMessage_->setMinimumSize(150, 20);
  // With word wrap, a long message grows the label to several lines instead of only widening it.
  lbMessage_->setWordWrap(true);
  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  btnOK_->setDefault(true);
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 14);
  layout->setSpacing(16);
  layout->addWidget(lbMessage_);
  layout->addWidget(btnOK_, 0, Qt::AlignHCenter);
}

void TfmInformation::showMessage(const QString& text) {
  EnsureBuilt();
  lbMessage_->setText(text);
  setWindowTitle(services_.languageText("SID_INFO_TITLE"));
  btnOK_->setText(services_.languageText("SID_EXIT_OK"));
  openModal(this);
}

QString TfmInformation::messageText() const { return Built(lbMessage_)->text(); }

/*
 * A single-name dialog whose controls are made on first use; SetChannel and SetNameText go through
 * accessors that build them if needed. showDialog sets the captions and opens the dialog. OK
 * converts the edit text into the stored name and hands it to the host together with the current
 * channel.
 */
#include "app/dialogs/fm_channel_name.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/name_fields.h"
#include "app/dialogs/open_modal.h"
#include "app/name_codec.h"
#include "editors/main_window_services.h"

TfmChannelName::TfmChannelName(MainWindowServices& services, ChannelNameHost& host, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services), host_(host) {
  setObjectName("fmChannelName");
}

void TfmChannelName::BuildContents() {
  lbChannelName_ = HeadingLabel(this, "lbChannelName");
  lbChannel_ = new QLabel(this);
  lbChannel_->setObjectName("lbChannel");
  edName_ = NameEdit(this, "edName", static_cast<int>(kChannelNameBytes), 10);
  edName_->setText("Input1");
  btnOK_ = DialogButton(this, "btnOK");
  bnCancel_ = DialogButton(this, "bnCancel");

  // The buttons are not auto-default, so Enter in the edit reaches OK only through this
  // connection.
  connect(edName_, &QLineEdit::returnPressed, btnOK_, &QPushButton::click);
  connect(btnOK_, &QPushButton::clicked, this, &TfmChannelName::OkClicked);
  connect(bnCancel_, &QPushButton::clicked, this, &TfmChannelName::reject);
  LayOutNameDialog(*this, *lbChannelName_, *lbChannel_, *edName_, *btnOK_, *bnCancel_);
  // A channel chosen before the controls existed shows in the label.
  lbChannel_->setText(ChannelNameLabel(channel_));
}

void TfmChannelName::SetChannel(int ch) {
  channel_ = ch;
  channelLabel()->setText(ChannelNameLabel(ch));
}

void TfmChannelName::SetNameText(const QString& name) { nameEdit()->setText(NameForEdit(name)); }

void TfmChannelName::showDialog(QWidget* opener) {
  EnsureBuilt();
  const QString title = services_.languageText("SID_CH_NAME");
  setWindowTitle(title);
  lbChannelName_->setText(title);
  btnOK_->setText(services_.languageText("SID_EXIT_OK"));
  bnCancel_->setText(services_.languageText("SID_EXIT_CANCEL"));
  openModalAbove(this, opener);
  edName_->setEnabled(true);
  edName_->setFocus();
  // The whole name is selected, so typing replaces it.
  edName_->selectAll();
}

void TfmChannelName::OkClicked() {
  const std::string name = TypedChannelName(edName_->text());
  edName_->setText(NameFromBytes(name, kChannelNameBytes));
  accept();
  // The dialog is accepted before the host stores the name.
  host_.setChannelName(channel_, name);
}

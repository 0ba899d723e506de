#include "app/dialogs/fm_channel_name.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/name_fields.h"
#include "app/dialogs/open_modal.h"
#include "app/name_codec.h"
#include "editors/main_window_services.h"

TfmChannelName::TfmChannelName(MainWindowServices& services, ChannelNameHost& host, QWidget* parent)
    : QDialog(parent), services_(services), host_(host) {
  setObjectName("fmChannelName");
  lbChannelName_ = new QLabel(this);
  lbChannelName_->setObjectName("lbChannelName");
  QFont strong = lbChannelName_->font();
  strong.setBold(true);
  lbChannelName_->setFont(strong);
  lbChannel_ = new QLabel(this);
  lbChannel_->setObjectName("lbChannel");
  edName_ = new QLineEdit("Input1", this);
  edName_->setObjectName("edName");
  edName_->setMaxLength(static_cast<int>(kChannelNameBytes));
  edName_->setAttribute(Qt::WA_InputMethodEnabled, false);
  edName_->setMinimumWidth(edName_->fontMetrics().horizontalAdvance(QString(10, QLatin1Char('W'))));
  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  btnOK_->setAutoDefault(false);
  bnCancel_ = new QPushButton(this);
  bnCancel_->setObjectName("bnCancel");
  bnCancel_->setAutoDefault(false);

  connect(edName_, &QLineEdit::returnPressed, btnOK_, &QPushButton::click);
  connect(btnOK_, &QPushButton::clicked, this, &TfmChannelName::OkClicked);
  connect(bnCancel_, &QPushButton::clicked, this, &TfmChannelName::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(lbChannel_);
  row->addWidget(edName_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK_);
  buttons->addWidget(bnCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 14, 20, 12);
  layout->setSpacing(12);
  layout->addWidget(lbChannelName_);
  layout->addLayout(row);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SetChannel(0);
}

void TfmChannelName::SetChannel(int ch) {
  channel_ = ch;
  lbChannel_->setText(ChannelNameLabel(ch));
}

void TfmChannelName::SetNameText(const QString& name) { edName_->setText(NameForEdit(name)); }

void TfmChannelName::showDialog() {
  const QString title = services_.languageText("SID_CH_NAME");
  setWindowTitle(title);
  lbChannelName_->setText(title);
  btnOK_->setText(services_.languageText("SID_EXIT_OK"));
  bnCancel_->setText(services_.languageText("SID_EXIT_CANCEL"));
  openModal(this);
  edName_->setEnabled(true);
  edName_->setFocus();
  edName_->selectAll();
}

void TfmChannelName::OkClicked() {
  const std::string name = TypedChannelName(edName_->text());
  edName_->setText(NameFromBytes(name, kChannelNameBytes));
  accept();
  host_.setChannelName(channel_, name);
}

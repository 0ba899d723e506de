#include "app/dialogs/fm_store_name.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/dialogs/name_fields.h"
#include "app/dialogs/open_modal.h"
#include "app/preset_labels.h"
#include "editors/main_window_services.h"

TfmStoreName::TfmStoreName(MainWindowServices& services, PresetTransferHost& host, QWidget* parent)
    : QDialog(parent), services_(services), host_(host) {
  setObjectName("fmStoreName");
  lblPresetName_ = new QLabel(this);
  lblPresetName_->setObjectName("lblPresetName");
  QFont strong = lblPresetName_->font();
  strong.setBold(true);
  lblPresetName_->setFont(strong);
  lTitle_ = new QLabel("F00 : ", this);
  lTitle_->setObjectName("lTitle");
  edName_ = new QLineEdit("Default Preset", this);
  edName_->setObjectName("edName");
  edName_->setMaxLength(static_cast<int>(kPresetNameBytes));
  edName_->setAttribute(Qt::WA_InputMethodEnabled, false);
  edName_->setMinimumWidth(edName_->fontMetrics().horizontalAdvance(QString(16, QLatin1Char('W'))));
  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  btnOK_->setAutoDefault(false);
  bnCancel_ = new QPushButton(this);
  bnCancel_->setObjectName("bnCancel");
  bnCancel_->setAutoDefault(false);

  connect(edName_, &QLineEdit::returnPressed, btnOK_, &QPushButton::click);
  connect(btnOK_, &QPushButton::clicked, this, &TfmStoreName::OkClicked);
  connect(bnCancel_, &QPushButton::clicked, this, &TfmStoreName::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(lTitle_);
  row->addWidget(edName_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK_);
  buttons->addWidget(bnCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 14, 20, 12);
  layout->setSpacing(12);
  layout->addWidget(lblPresetName_);
  layout->addLayout(row);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmStoreName::SetNameText(const QString& name) { edName_->setText(NameForEdit(name)); }

void TfmStoreName::OpenFor(TfmPresetList& list, int index) {
  list_ = &list;
  SetNameText(PresetNameText(list.Name(index)));
  SetPresetIndex(index);
  lTitle_->setText(list.RowLabel(index) + QStringLiteral(" : "));
  SetStoreMode(list.kind() == TfmPresetList::Kind::Store);

  const QString title = services_.languageText("SID_PST_NAME");
  setWindowTitle(title);
  lblPresetName_->setText(title);
  btnOK_->setText(services_.languageText("SID_EXIT_OK"));
  bnCancel_->setText(services_.languageText("SID_EXIT_CANCEL"));
  openModal(this);
  // Store mode edits the name; recall mode only shows it.
  edName_->setEnabled(storeMode_);
  if (storeMode_) {
    edName_->setFocus();
    edName_->selectAll();
  } else {
    btnOK_->setFocus();
  }
}

void TfmStoreName::CloseBoth() {
  TfmPresetList* list = list_;
  accept();
  if (list) list->accept();
}

void TfmStoreName::OkClicked() {
  const std::string name = TypedPresetName(edName_->text());
  edName_->setText(PresetNameText(name));
  if (!storeMode_) {
    CloseBoth();
    host_.recallPreset(presetIndex_);
    return;
  }
  if (!host_.isConnected()) {
    // Nothing would be stored, so no list may show the name.
    CloseBoth();
    host_.showInformation(services_.languageText("SID_INFO_CON_FIRST"));
    return;
  }
  CloseBoth();
  host_.storePreset(presetIndex_, name);
  emit presetStored(presetIndex_, name);
}

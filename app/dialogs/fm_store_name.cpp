/*
 * Builds the name dialog's widgets on first show and drives one store or recall per opening.
 * OpenFor fills the edit, row label and mode from the chosen list row, captions everything in the
 * current language and opens the dialog modally above the list. OK turns the typed text into its
 * 14-byte form and closes both windows. It then either recalls, reports the missing connection, or
 * stores the preset and emits presetStored. The list remembered by OpenFor is the one CloseBoth
 * closes.
 */
#include "app/dialogs/fm_store_name.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/dialogs/name_fields.h"
#include "app/dialogs/open_modal.h"
#include "app/preset_labels.h"
#include "editors/main_window_services.h"

TfmStoreName::TfmStoreName(MainWindowServices& services, PresetTransferHost& host, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services), host_(host) {
  setObjectName("fmStoreName");
}

void TfmStoreName::BuildContents() {
  lblPresetName_ = HeadingLabel(this, "lblPresetName");
  lTitle_ = new QLabel("F00 : ", this);
  lTitle_->setObjectName("lTitle");
  edName_ = NameEdit(this, "edName", static_cast<int>(kPresetNameBytes), 16);
  edName_->setText("Default Preset");
  btnOK_ = DialogButton(this, "btnOK");
  bnCancel_ = DialogButton(this, "bnCancel");

  // Return in the edit takes the same path as clicking OK.
  connect(edName_, &QLineEdit::returnPressed, btnOK_, &QPushButton::click);
  connect(btnOK_, &QPushButton::clicked, this, &TfmStoreName::OkClicked);
  connect(bnCancel_, &QPushButton::clicked, this, &TfmStoreName::reject);
  LayOutNameDialog(*this, *lblPresetName_, *lTitle_, *edName_, *btnOK_, *bnCancel_);
}

void TfmStoreName::SetNameText(const QString& name) { nameEdit()->setText(NameForEdit(name)); }

void TfmStoreName::OpenFor(TfmPresetList& list, int index) {
  // OpenFor may come before the first show, when the widget pointers are still null.
  EnsureBuilt();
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
  openModalAbove(this, &list);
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
  // The QPointer reads null if the list was destroyed; then only this dialog closes.
  if (list) list->accept();
}

void TfmStoreName::OkClicked() {
  // Example: "AB" becomes "AB" followed by 12 blanks, and the edit then shows the name rebuilt
  // from those bytes.
  const std::string name = TypedPresetName(edName_->text());
  edName_->setText(PresetNameText(name));
  if (!storeMode_) {
    // Both windows close before the host is asked to act.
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
  // presetStored is emitted only on this connected path, after the store went to the host.
  CloseBoth();
  host_.storePreset(presetIndex_, name);
  emit presetStored(presetIndex_, name);
}

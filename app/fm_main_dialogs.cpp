// The main window's side of the preset, channel-name, link and copy dialogs:
// what they reach of it, and the buttons, menu items and name blocks that
// open them.
#include "app/dialogs/edit_dialogs.h"
#include "app/fm_main_edit_host.h"

void TfmMain::CreateEditDialogs() {
  editHost_ = std::make_unique<EditHost>(*this);
  editDialogs_ = std::make_unique<EditDialogs>(static_cast<MainWindowServices&>(*this), *editHost_,
                                               *editHost_, editHost_->links);
  // Every refresh shows the model's groups in the link matrix.
  editorTargets_.linkShowMask = [this](int ch, uint16_t mask) { editDialogs_->ShowLinkMask(ch, mask); };
}

void TfmMain::rzbStoreClick() { editDialogs_->OpenStoreList(this); }

void TfmMain::rzbRecallClick() { editDialogs_->OpenRecallList(this); }

void TfmMain::LinkClick() { editDialogs_->OpenLink(this); }

void TfmMain::CopyClick() { editDialogs_->OpenCopy(this); }

void TfmMain::ChNameListClick() { editDialogs_->OpenChannelNameList(this); }

void TfmMain::OpenChannelNameDialog(int ch, const QString& name) {
  editDialogs_->OpenChannelName(ch, name, this);
}

void TfmMain::SetRecallPresetName(int row, const std::string& name) {
  if (editDialogs_) editDialogs_->SetRecallPresetName(row, name);
}

void TfmMain::SetStorePresetName(int row, const std::string& name) {
  if (editDialogs_) editDialogs_->SetStorePresetName(row, name);
}

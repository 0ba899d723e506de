/*
 * Creates each edit dialog on demand, at most once, and keeps it in a unique_ptr for the object's
 * lifetime. Create dispatches on the window kind. The preset lists and the store-name dialog are
 * connected, so a chosen list row opens the name dialog and a completed store renames both lists'
 * rows. The Open and Set methods forward to a dialog only once it exists and otherwise do nothing.
 */
#include "app/dialogs/edit_dialogs.h"

#include <QObject>

#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/fm_ch_name_list.h"
#include "app/dialogs/fm_channel_name.h"
#include "app/dialogs/fm_copy.h"
#include "app/dialogs/fm_link_sel.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/dialogs/fm_store_name.h"

EditDialogs::EditDialogs(MainWindowServices& services, PresetTransferHost& presets,
                         ChannelNameHost& names, LinkDialogHost& links)
    : services_(services), presets_(presets), names_(names), links_(links) {}

EditDialogs::~EditDialogs() = default;

QWidget* EditDialogs::Create(const StartupWindow& which) {
  // Returns null when the slot is already filled, so a repeated Create neither replaces a window
  // nor wires it twice; the window type comes from the unique_ptr's element type.
  auto make = [](auto& slot, auto&&... args) -> QWidget* {
    using Window = typename std::remove_reference_t<decltype(slot)>::element_type;
    if (slot) return nullptr;
    slot = std::make_unique<Window>(std::forward<decltype(args)>(args)...);
    return slot.get();
  };
  switch (which.kind) {
    case WindowKind::ChNameList: return make(nameList_, services_, names_);
    case WindowKind::ChannelName: return make(channelName_, services_, names_);
    case WindowKind::Copy: return make(copy_, services_, links_);
    case WindowKind::LinkSel: return make(link_, services_, links_);
    case WindowKind::RecallPreset: {
      QWidget* made = make(recall_, services_);
      if (made) WireList(recall_.get());
      return made;
    }
    case WindowKind::StorePreset: {
      QWidget* made = make(store_, services_);
      if (made) WireList(store_.get());
      return made;
    }
    case WindowKind::StoreName: {
      QWidget* made = make(storeName_, services_, presets_);
      if (!made) return nullptr;
      // A store that went out renames its row in both lists.
      QObject::connect(storeName_.get(), &TfmStoreName::presetStored, storeName_.get(),
                       [this](int slot, const std::string& name) {
                         // Store slot s is store row s and recall row s + 1, since recall row 0 is
                         // F00: slot 0 renames recall row 1 and store row 0.
                         SetRecallPresetName(slot + 1, name);
                         SetStorePresetName(slot, name);
                       });
      // Lists made earlier are wired now; a missing one is skipped and wired when it is made.
      WireList(recall_.get());
      WireList(store_.get());
      return made;
    }
    default: return nullptr;
  }
}

void EditDialogs::CreateAll() {
  // Kinds that are not these dialogs fall to the default case and make nothing.
  for (const StartupWindow& which : StartupOrder()) Create(which);
}

// Each list and the name dialog are made once, so each list is wired once:
// when it is made after the name dialog, or when the name dialog is made.
void EditDialogs::WireList(TfmPresetList* list) {
  if (!list || !storeName_) return;
  TfmStoreName* nameDialog = storeName_.get();
  QObject::connect(list, &TfmPresetList::rowChosen, nameDialog,
                   [list, nameDialog](int index) { nameDialog->OpenFor(*list, index); });
}

void EditDialogs::OpenStoreList(QWidget* opener) {
  if (store_) store_->showDialog(opener);
}

void EditDialogs::OpenRecallList(QWidget* opener) {
  if (recall_) recall_->showDialog(opener);
}

void EditDialogs::OpenChannelName(int ch, const QString& name, QWidget* opener) {
  if (!channelName_) return;
  channelName_->SetChannel(ch);
  channelName_->SetNameText(name);
  channelName_->showDialog(opener);
}

void EditDialogs::OpenChannelNameList(QWidget* opener) {
  if (nameList_) nameList_->showDialog(opener);
}

void EditDialogs::OpenLink(QWidget* opener) {
  if (link_) link_->showDialog(opener);
}

void EditDialogs::OpenCopy(QWidget* opener) {
  if (copy_) copy_->showDialog(opener);
}

void EditDialogs::SetRecallPresetName(int row, std::string_view name) {
  if (recall_) recall_->SetPresetName(row, name);
}

void EditDialogs::SetStorePresetName(int row, std::string_view name) {
  if (store_) store_->SetPresetName(row, name);
}

void EditDialogs::ShowLinkMask(int ch, uint16_t mask) {
  if (link_) link_->ShowLinkMask(ch, mask);
}

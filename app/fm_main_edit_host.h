// What the preset, channel-name, link and copy dialogs reach of the main
// window: its transfers, channel names and link operations.
#pragma once

#include "app/dialog_service.h"
#include "app/dialogs/edit_dialog_hosts.h"
#include "app/fm_main.h"
#include "app/link_dialog_operations.h"
#include "app/main_panel.h"

class TfmMain::EditHost : public PresetTransferHost, public ChannelNameHost {
 public:
  explicit EditHost(TfmMain& main)
      : links(main.Panel().Links(), main.UnitControl()), main_(main) {}

  // PresetTransferHost
  bool isConnected() const override { return main_.IsConnected(); }
  void storePreset(int slot, std::string_view name) override { main_.StorePreset(slot, name); }
  void recallPreset(int number) override { main_.RecallPreset(number); }
  void showInformation(const QString& text) override { main_.Dialogs().showInformation(text); }

  // ChannelNameHost
  std::string_view channelName(int ch) const override { return main_.Panel().GetChannelName(ch); }
  void setChannelName(int ch, std::string_view nameBytes) override {
    main_.Panel().SetChannelName(ch, nameBytes);
  }

  LinkDialogOperations links;

 private:
  TfmMain& main_;
};

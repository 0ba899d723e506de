// What the preset, channel-name, link and copy dialogs need of the main
// window beyond its common services (MainWindowServices). The main window
// implements them; tests implement them over a model.
#pragma once
#include <QString>
#include <cstdint>
#include <string_view>

// The preset dialogs: the store and recall transfers.
class PresetTransferHost {
 public:
  virtual ~PresetTransferHost() = default;
  virtual bool isConnected() const = 0;
  // TfmMain::StorePreset: the current program as user preset slot + 1
  // (slot 0..29) under the 14-byte name.
  virtual void storePreset(int slot, std::string_view name) = 0;
  // TfmMain::RecallPreset: preset 0 (F00) .. 30 (U30), then read back.
  virtual void recallPreset(int number) = 0;
  // The information window with `text`.
  virtual void showInformation(const QString& text) = 0;
};

// The channel-name dialogs.
class ChannelNameHost {
 public:
  virtual ~ChannelNameHost() = default;
  // The model's 8 name bytes of ch.
  virtual std::string_view channelName(int ch) const = 0;
  // 8 bytes, NUL-padded: onto the channel's name block and into the model,
  // which sends them.
  virtual void setChannelName(int ch, std::string_view nameBytes) = 0;
};

// The link and copy dialogs: the main window's link operations.
class LinkDialogHost {
 public:
  virtual ~LinkDialogHost() = default;
  virtual uint16_t linkMask(int ch) const = 0;
  // Stores the mask in the model, which sends it.
  virtual void setLinkMask(int ch, uint16_t mask) = 0;
  // The copy dialog's copy: connected, the processor copies and the program
  // is read back; offline the model copies into the destination's group and
  // every window is refreshed.
  virtual void copyChannel(int source, int destination) = 0;
  // The link dialog's copy onto a channel newly joining `leader`'s group:
  // connected, the processor copies; offline the model copies into that one
  // channel.
  virtual void copyOntoJoiningChannel(int leader, int joining) = 0;
  // Connected, the program is read back; offline every window refreshes.
  virtual void reloadAfterLink() = 0;
};

// The dialogs that edit presets, channel names and links: the store and
// recall lists with their name dialog, the one-channel and the list name
// dialogs, the link dialog and the copy dialog. Each is created once, at
// its place in the program's start-up order, and lives for the whole run;
// this class owns them, wires them to one another and opens them for the
// main window's buttons, menu items and name blocks.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/startup_windows.h"

class ChannelNameHost;
class LinkDialogHost;
class MainWindowServices;
class PresetTransferHost;
class QWidget;
class TfmChNameList;
class TfmChannelName;
class TfmCopy;
class TfmLinkSel;
class TfmPresetList;
class TfmRecallPreset;
class TfmStoreName;
class TfmStorePreset;

class EditDialogs {
 public:
  EditDialogs(MainWindowServices& services, PresetTransferHost& presets, ChannelNameHost& names,
              LinkDialogHost& links);
  ~EditDialogs();

  // The window `which` if it is one of these and not yet made; null
  // otherwise.
  QWidget* Create(const StartupWindow& which);
  // Every one of them, in the start-up order (for tests and pictures).
  void CreateAll();

  // --- the main window's entries, each opened above `opener` ---------------
  void OpenStoreList(QWidget* opener = nullptr);
  void OpenRecallList(QWidget* opener = nullptr);
  // The name block of `ch` was clicked; `name` is the text it shows.
  void OpenChannelName(int ch, const QString& name, QWidget* opener = nullptr);
  void OpenChannelNameList(QWidget* opener = nullptr);
  void OpenLink(QWidget* opener = nullptr);
  void OpenCopy(QWidget* opener = nullptr);

  // The preset lists' rows, as the model names them: recall row 0..30
  // (0 = F00), store row 0..29 (0 = U01).
  void SetRecallPresetName(int row, std::string_view name);
  void SetStorePresetName(int row, std::string_view name);
  // One channel's mask into the link matrix.
  void ShowLinkMask(int ch, uint16_t mask);

  // --- the windows (null until created) -----------------------------------
  TfmStorePreset* storeList() const { return store_.get(); }
  TfmRecallPreset* recallList() const { return recall_.get(); }
  TfmStoreName* storeName() const { return storeName_.get(); }
  TfmChannelName* channelName() const { return channelName_.get(); }
  TfmChNameList* channelNameList() const { return nameList_.get(); }
  TfmLinkSel* linkSel() const { return link_.get(); }
  TfmCopy* copy() const { return copy_.get(); }

 private:
  // A list's chosen row opens the name dialog, once both exist.
  void WireList(TfmPresetList* list);

  MainWindowServices& services_;
  PresetTransferHost& presets_;
  ChannelNameHost& names_;
  LinkDialogHost& links_;
  std::unique_ptr<TfmChNameList> nameList_;
  std::unique_ptr<TfmChannelName> channelName_;
  std::unique_ptr<TfmCopy> copy_;
  std::unique_ptr<TfmRecallPreset> recall_;
  std::unique_ptr<TfmStorePreset> store_;
  std::unique_ptr<TfmStoreName> storeName_;
  std::unique_ptr<TfmLinkSel> link_;
};

// The File menu's four workflows: open and save a preset file, upload every
// stored preset into a unit file, download a unit file into the processor.
//
// The menu handlers call openPresetFile() .. downloadUnit(). The transfers
// then go on reply by reply: the main window's dispatch hands the replies
// that belong to them to the on...() operations below.
//
//   preset file, connected:  records of the program, CMD_SYNC (TransferMode
//       12; each plain ACK moves the bar) -> CMD_SYNC reply -> windows
//       refreshed, CMD_SYNC again, level polling -> 10 ms -> input A's mute
//       sent once more
//   preset file, offline:    the model takes the program, windows refreshed
//   upload:  CMD_READ_EEPROM -> (the main window's stored-preset read) ->
//       tmUpload -> writeUnitFile(): save dialog -> unit file
//   download: CMD_DOWNLOAD_START (AckState 10) -> ACK: CMD_WRITE_EEPROM
//       (state 5) -> ACK: every page of every used record, each after the
//       previous page's reply -> CMD_MCU_RESET, disconnect timer
//
// A file that fails its checks is reported and nothing is sent; the model is
// left untouched.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <span>

#include "app/file_chooser.h"
#include "controls/interval_timer.h"
#include "device/file_checks.h"

class DialogService;
class FileWorkflowHost;
class LCmd;
class MainWindowServices;

class FileWorkflows : public QObject {
  Q_OBJECT
 public:
  FileWorkflows(MainWindowServices& services, FileWorkflowHost& host, DialogService& dialogs,
                FileChooser& chooser, QObject* parent = nullptr);

  // --- the menu's workflows ------------------------------------------------
  void openPresetFile();  // OpenClick
  void savePresetFile();  // SaveClick
  void uploadUnit();      // UploadClick
  void downloadUnit();    // DownloadClick

  // --- replies, handed over by the main window's dispatch -----------------
  // A CMD_SYNC reply. Ends the transfer mode of a preset-file load (unless
  // the main window has done so already) and finishes the load.
  void onSyncReply();
  // A CMD_ACK that the acknowledgement machine gave no other meaning while
  // a preset file's records are acknowledged (its ProgressStep).
  void onPresetFileAck();
  // The CMD_ACK of CMD_DOWNLOAD_START (state 10, WriteUnitInfo step).
  void onDownloadStartAck();
  // The CMD_ACK of the unit information's CMD_WRITE_EEPROM (state 5,
  // DownloadNext step).
  void onUnitInfoWritten();
  // A CMD_DOWNLOAD reply: payload byte 0 is the page just taken.
  void onDownloadPageReply(std::span<const uint8_t> payload);
  // tmUpload's action, once an upload has read every used slot: the save
  // dialog and the unit file, then level polling again.
  void writeUnitFile();
  // The connection was dropped: a transfer waiting for replies ends here.
  void onLinkClosed();

  // --- state, for the main window and tests --------------------------------
  bool isPresetLoadPending() const { return presetLoadPending_; }
  bool isDownloading() const { return downloading_; }
  int downloadCursor() const { return downloadCursor_; }
  bool isOpenDocTimerRunning() const { return openDocTimer_.isEnabled(); }

  // The number of records a preset-file load sends.
  static int presetLoadRecordCount();

 private:
  void loadPreset(std::span<const uint8_t> body);
  void finishPresetLoad();
  void startDownload(UnitFileImage image);
  void downloadNext();
  void sendDownloadPage(int page);
  void finishDownload();
  void send(const LCmd& record);
  // A request whose reply (of the same code) moves the transfer on.
  void sendAwaited(const LCmd& record);
  void reportWriteFailure(const QString& path, const std::string& error);
  QString text(const char* key) const;

  MainWindowServices& services_;
  FileWorkflowHost& host_;
  DialogService& dialogs_;
  FileChooser& chooser_;
  IntervalTimer openDocTimer_{10};  // tmOpenDoc

  bool presetLoadPending_ = false;  // connected load waiting for its CMD_SYNC reply
  int progressPosition_ = 0;

  bool downloading_ = false;
  UnitFileImage unitFile_;
  int downloadCursor_ = 0;  // record position 1..31
  int downloadPage_ = 0;    // the page of it sent last
  int recordsDone_ = 0;
};

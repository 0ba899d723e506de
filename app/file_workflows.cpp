#include "app/file_workflows.h"

#include <QFile>

#include "app/ack_state_machine.h"
#include "app/dialog_service.h"
#include "app/file_workflow_host.h"
#include "editors/main_window_services.h"
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/file_io.h"
#include "device/file_name_rule.h"
#include "device/unit_control.h"

namespace {
constexpr const FileFormat& kFormat = kFileFormat;
constexpr int kQueueAppend = 1;
constexpr int kLoadTimeOutMs = 50000;
constexpr int kDownloadTimeOutMs = 10000;
constexpr uint16_t kUnitInfoAddress = 0;

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }
}  // namespace

FileWorkflows::FileWorkflows(MainWindowServices& services, FileWorkflowHost& host,
                             DialogService& dialogs, FileChooser& chooser, QObject* parent)
    : QObject(parent), services_(services), host_(host), dialogs_(dialogs), chooser_(chooser) {
  connect(&openDocTimer_, &IntervalTimer::fired, this, [this] {
    openDocTimer_.stop();
    host_.resendInputAMute();
  });
}

int FileWorkflows::presetLoadRecordCount() {
  const int names = 2;
  const int perInput = 8;   // name, gate, high pass, low pass, gain, polarity, delay, link
  const int perOutput = 9;  // the same with matrix and compressor, without gate
  return names + perInput * model::kInputCount + perOutput * model::kOutputCount +
         model::kChannelCount /* mutes */ + kInputBandCount * model::kInputCount +
         kOutputBandCount * model::kOutputCount;
}

QString FileWorkflows::text(const char* key) const { return services_.languageText(key); }

void FileWorkflows::send(const LCmd& record) { services_.sendCommand(record, kQueueAppend); }

void FileWorkflows::sendAwaited(const LCmd& record) {
  services_.sendAwaited(record, kQueueAppend);
}

void FileWorkflows::reportWriteFailure(const QString& path, const std::string& error) {
  dialogs_.showMessage(path + ": " + QString::fromLocal8Bit(error.c_str()));
}

// ---- preset file: open ------------------------------------------------------

void FileWorkflows::openPresetFile() {
  chooser_.choose(FileChooser::Kind::OpenPreset, [this](const QString& path) {
    if (path.isEmpty()) return;
    // One byte more than a preset file tells a longer file from a good one.
    const FileReadResult read = ReadFileHead(Native(path), kFormat.PresetFileSize() + 1);
    const PresetFileCheck check =
        read.ok ? CheckPresetFile(read.bytes, kFormat) : PresetFileCheck{FileError::WrongLength, read.error, {}};
    if (!check.ok()) {
      dialogs_.showInformation(text("SID_INFO_ERROR_FILE"));
      return;
    }
    loadPreset(check.body);
  });
}

void FileWorkflows::loadPreset(std::span<const uint8_t> body) {
  // The model's setters stay quiet until the windows show the new program;
  // the load sends the program itself.
  host_.setUiSync(true);
  host_.setTimeOut(kLoadTimeOutMs);
  const bool connected = host_.isConnected();
  if (connected) host_.setLevelPolling(false);
  services_.unitControl().LoadPresetAndSend(body);
  if (!connected) {
    // Nothing was sent anywhere: no acknowledgement or CMD_SYNC reply will
    // come, so the transfer mode is left alone.
    finishPresetLoad();
    return;
  }
  host_.setTransferMode(ack::PresetFileTransfer);
  // Its reply ends the load.
  sendAwaited(CM_MCS_CMD(services_.deviceId(), CMD_SYNC));
  progressPosition_ = 0;
  dialogs_.progressStart(text("SID_DOWNLOAD_PRESET"), presetLoadRecordCount(), 0);
  // The windows are refreshed after the processor has taken every record:
  // input A's mute sent before that could replace a still-queued one.
  presetLoadPending_ = true;
}

void FileWorkflows::onPresetFileAck() {
  if (!presetLoadPending_) return;
  dialogs_.progressSetPosition(++progressPosition_);
}

void FileWorkflows::onSyncReply() {
  if (host_.transferMode() == ack::PresetFileTransfer) {
    host_.setTransferMode(0);
    dialogs_.progressEnd();
    host_.setLevelPolling(true);
  }
  if (presetLoadPending_) finishPresetLoad();
}

void FileWorkflows::finishPresetLoad() {
  presetLoadPending_ = false;
  send(CM_MCS_CMD(services_.deviceId(), CMD_SYNC));
  host_.setUiSync(true);
  host_.setTimeOut(kLoadTimeOutMs);
  host_.refreshAll();
  host_.setUiSync(false);
  host_.setLevelPolling(true);
  host_.restoreOnlineTimeOut();
  openDocTimer_.start();
}

// ---- preset file: save ------------------------------------------------------

void FileWorkflows::savePresetFile() {
  Bytes file = services_.unitControl().ToPresetText();
  file.insert(file.end(), kLineEnd.begin(), kLineEnd.end());
  chooser_.choose(FileChooser::Kind::SavePreset, [this, file](const QString& chosen) {
    if (chosen.isEmpty()) return;
    const QString path = QFile::decodeName(WithFileExtension(Native(chosen), ".prs").c_str());
    const FileWriteResult written = WriteFileReplacing(Native(path), file);
    if (!written.ok) reportWriteFailure(path, written.error);
  });
}

// ---- unit upload --------------------------------------------------------------

void FileWorkflows::uploadUnit() {
  if (!host_.isConnected()) {
    dialogs_.showInformation(text("SID_INFO_CON_FIRST"));
    return;
  }
  const LUnitControl& model = services_.unitControl();
  int used = 0;
  int first = -1;
  for (int slot = 0; slot < LUnitControl::kPresetCount; ++slot) {
    if (!model.IsPresetPresent(slot)) continue;
    if (first < 0) first = slot;
    ++used;
  }
  if (used == 0) {
    dialogs_.showInformation(text("SID_INFO_NO_SAVE_EXIST"));
    return;
  }
  host_.setUploadCursor(first + 1);
  host_.setLevelPolling(false);
  host_.resetMeters();
  // Its reply starts the stored-preset read.
  sendAwaited(CM_MCS_READ_EEPROM(services_.deviceId(), kUnitInfoAddress,
                                 static_cast<uint8_t>(FileFormat::kUnitInfoSize)));
  dialogs_.progressStart(text("SID_UPLOAD_PRESET"), used, 0);
}

void FileWorkflows::writeUnitFile() {
  chooser_.choose(FileChooser::Kind::SaveUnit, [this](const QString& chosen) {
    if (!chosen.isEmpty()) {
      const QString path = QFile::decodeName(WithFileExtension(Native(chosen), ".unt").c_str());
      const FileWriteResult written = services_.unitControl().SaveUnitFile(Native(path));
      if (!written.ok) reportWriteFailure(path, written.error);
    }
    host_.setLevelPolling(true);
  });
}

// ---- unit download ------------------------------------------------------------

void FileWorkflows::downloadUnit() {
  if (!host_.isConnected()) {
    dialogs_.showInformation(text("SID_INFO_CON_FIRST"));
    return;
  }
  chooser_.choose(FileChooser::Kind::OpenUnit, [this](const QString& path) {
    if (path.isEmpty()) return;
    // Bytes after the 30th record are not read.
    const FileReadResult read = ReadFileHead(Native(path), kFormat.UnitFileSize());
    UnitFileCheck check =
        read.ok ? CheckUnitFile(read.bytes, kFormat) : UnitFileCheck{FileError::WrongLength, read.error, {}};
    if (!check.ok()) {
      dialogs_.showInformation(text("SID_INFO_ERROR_DOWNLAOD"));
      return;
    }
    // The link may have dropped while the dialog was open.
    if (!host_.isConnected()) {
      dialogs_.showInformation(text("SID_INFO_CON_FIRST"));
      return;
    }
    startDownload(std::move(check.image));
  });
}

void FileWorkflows::startDownload(UnitFileImage image) {
  unitFile_ = std::move(image);
  downloading_ = true;
  downloadCursor_ = 1;
  recordsDone_ = 0;
  host_.setLevelPolling(false);
  host_.resetMeters();
  host_.setTimeOut(kDownloadTimeOutMs);
  host_.setAckState(ack::DownloadStart);
  send(CM_MCS_CMD(services_.deviceId(), CMD_DOWNLOAD_START));
  host_.setMainWindowEnabled(false);
  dialogs_.progressStart(text("SID_DOWNLOAD_PRESET"), unitFile_.UsedCount(), 0);
}

void FileWorkflows::onDownloadStartAck() {
  if (!downloading_) return;
  // Byte 0 of the unit information is the processor's own and stays.
  const std::span<const uint8_t> info(unitFile_.unitInfo);
  send(CM_MCS_WRITE_EEPROM(services_.deviceId(), 1,
                           static_cast<uint8_t>(FileFormat::kUnitInfoSize - 1), info.subspan(1)));
}

void FileWorkflows::onUnitInfoWritten() {
  if (downloading_) downloadNext();
}

void FileWorkflows::downloadNext() {
  while (downloadCursor_ <= FileFormat::kRecordCount && !unitFile_.IsUsed(downloadCursor_))
    ++downloadCursor_;
  if (downloadCursor_ > FileFormat::kRecordCount) {
    finishDownload();
    return;
  }
  sendDownloadPage(0);
}

void FileWorkflows::sendDownloadPage(int page) {
  // The file check made sure a used record's number byte is its position,
  // so every page of a record goes to the same slot.
  const auto bytes = unitFile_.DownloadPage(downloadCursor_, page, kFormat);
  downloadPage_ = page;
  // Its reply sends the next page.
  sendAwaited(CM_MCS_DOWNLOAD(services_.deviceId(), static_cast<uint8_t>(downloadCursor_ - 1),
                              static_cast<uint8_t>(page), static_cast<int>(bytes.size()), bytes));
}

void FileWorkflows::onDownloadPageReply(std::span<const uint8_t> payload) {
  if (!downloading_ || payload.empty() || downloadCursor_ > FileFormat::kRecordCount) return;
  const int taken = payload[0];
  // Another page number was garbled on the way: going on from it would skip
  // or repeat pages of the record.
  if (taken != downloadPage_) {
    host_.unusableReply();
    return;
  }
  if (taken + 1 < kFormat.DownloadPageCount()) {
    sendDownloadPage(taken + 1);
    return;
  }
  dialogs_.progressSetPosition(++recordsDone_);
  ++downloadCursor_;
  downloadNext();
}

void FileWorkflows::finishDownload() {
  downloading_ = false;
  unitFile_ = {};
  dialogs_.progressEnd();
  host_.setMainWindowEnabled(true);
  send(CM_MCS_MCU_RESET(services_.deviceId()));
  // The processor restarts: the link is dropped shortly after.
  services_.startDisconnectTimer();
}

// ---- link loss ----------------------------------------------------------------

void FileWorkflows::onLinkClosed() {
  if (presetLoadPending_) {
    // The model holds the file's program: the windows must show it.
    presetLoadPending_ = false;
    dialogs_.progressEnd();
    host_.setUiSync(true);
    host_.refreshAll();
    host_.setUiSync(false);
  }
  if (downloading_) {
    downloading_ = false;
    unitFile_ = {};
    dialogs_.progressEnd();
    host_.setMainWindowEnabled(true);
  }
}

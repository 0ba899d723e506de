// The state read after connecting, store and recall, the stored-preset reads
// of a unit upload, and level polling. Each reply sends the next request.
#include <QLabel>

#include "app/ack_state_machine.h"
#include "app/dialog_service.h"
#include "app/fm_main.h"
#include "app/main_panel.h"
#include "app/preset_labels.h"
#include "controls/bitmap_button.h"
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"

namespace {
constexpr int kProgramPages = model::kStateLastPage + 1;
constexpr int kLastSlotNumber = LUnitControl::kPresetCount;  // U30
constexpr int kUploadDone = kLastSlotNumber + 1;

// A preset name as the processor stores it: 14 bytes, blank-padded.
std::string FixedPresetName(std::string_view name) {
  std::string fixed(name.substr(0, CM_MCS_PRESETNAME::kNameLength));
  fixed.resize(CM_MCS_PRESETNAME::kNameLength, ' ');
  return fixed;
}
}  // namespace

void TfmMain::SendSimple(uint8_t code, int queueFlag) {
  SendCommand(CM_MCS_CMD(GetDeviceId(), code), queueFlag);
}

void TfmMain::SendWithByte(uint8_t code, uint8_t value, int queueFlag) {
  SendCommand(CM_MCS_CMD(GetDeviceId(), code, value), queueFlag);
}

// --- state read --------------------------------------------------------------

void TfmMain::PresetFlagsReply(std::span<const uint8_t> payload) {
  // The state read starts: an unlock that was pending is over.
  if (AckState == ack::UnlockPending) AckState = ack::Idle;
  SendSimple(CMD_GET_CURRENT_PRESET, LUnitControl::kQueueAppend);
  unitControl_->StorePresetFlags(payload);
  unitControl_->ResetPresetNameLists();
  ProgressStart("SID_UPLOAD_PARAMETER", kProgramPages, 100);
}

void TfmMain::CurrentPresetReply(std::span<const uint8_t> payload) {
  CurrentPreset = payload[0];
  SendWithByte(CMD_GET_PRESET_NAME, 0, LUnitControl::kQueueAppend);
}

void TfmMain::PresetNameReply(std::span<const uint8_t> payload) {
  const int slot = payload[0];
  if (slot > kLastSlotNumber) return;  // the chain stops here
  unitControl_->SetPresetListName(slot + 1, payload);
  if (CurrentPreset == slot + 1)
    unitControl_->StorePresetName(payload.subspan(1, CM_MCS_PRESETNAME::kNameLength));
  if (slot + 1 < LUnitControl::kPresetCount)
    SendWithByte(CMD_GET_PRESET_NAME, static_cast<uint8_t>(slot + 1), LUnitControl::kQueueAppend);
  else
    SendWithByte(CMD_READ_PROGRAM_PAGE, 0, LUnitControl::kQueueAppend);
}

void TfmMain::ProgramPageReply(std::span<const uint8_t> payload) {
  const int page = payload[0];
  unitControl_->ReceiveStatePage(payload);
  if (page < model::kStateLastPage) {
    SendWithByte(CMD_READ_PROGRAM_PAGE, static_cast<uint8_t>(page + 1), LUnitControl::kQueueAppend);
    SetProgress(page);
    return;
  }
  SetProgress(kProgramPages);
  SendSimple(CMD_KEEP_ALIVE, LUnitControl::kQueueReplace);
  dialogs_->progressEnd();
  RefreshAll();
  StartLevelPolling();
  rzbMenuLink_->setEnabled(true);
  connectItem_->setEnabled(true);
  rzbMenuLink_->setDown(false);
  rzbMenuLink_->setDown(true);
}

// --- store and recall ----------------------------------------------------------

void TfmMain::StorePreset(int slot, std::string_view name) {
  if (slot < 0 || slot >= LUnitControl::kPresetCount) return;
  const std::string fixedName = FixedPresetName(name);
  // Offline nothing is sent, so nothing may wait for an acknowledgement.
  if (!Connected) return;
  StopLevelPolling();
  ResetMeters();
  CurrentPreset = slot + 1;
  unitControl_->SetPresetPresent(slot);
  unitControl_->StorePresetName(std::string_view(fixedName));
  lbPstNum_->setText(PresetNumberText(GetLanguageText("SID_PRESET"), CurrentPreset));
  lbPstName_->setText(PresetNameText(fixedName));
  SetTimeOut(10000);
  if (SendCommand(CM_MCS_PRESETNAME(GetDeviceId(), unitControl_->PresetName()),
                  LUnitControl::kQueueAppend))
    AckState = ack::StoreName;
  ProgressStart("SID_STORE_PRESET", 2, 0);
}

void TfmMain::RecallPreset(int number) {
  if (number < 0 || number > LUnitControl::kPresetCount) return;
  if (!Connected) return;
  StopLevelPolling();
  ResetMeters();
  SetTimeOut(10000);
  CurrentPreset = number;
  if (SendCommand(CM_MCS_CMD(GetDeviceId(), CMD_RECALL_PRESET, static_cast<uint8_t>(number)),
                  LUnitControl::kQueueAppend))
    AckState = ack::Recall;
  ProgressStart("SID_LOAD_PRESET", kProgramPages, 0);
}

void TfmMain::SelectPreset(int number) {
  if (SendCommand(CM_MCS_CMD(GetDeviceId(), CMD_SELECT_PRESET, static_cast<uint8_t>(number)),
                  LUnitControl::kQueueAppend))
    AckState = ack::SelectPreset;
}

// --- stored-preset read (unit upload) ----------------------------------------

void TfmMain::PresetPageReply(std::span<const uint8_t> payload) {
  const int page = payload[0];
  unitControl_->ReceivePresetPage(UploadCursor, payload);
  if (page < model::kPresetLastPage) {
    SendWithByte(CMD_READ_PRESET_PAGE, static_cast<uint8_t>(page + 1), LUnitControl::kQueueAppend);
    return;
  }
  do {
    ++UploadCursor;
  } while (UploadCursor < kUploadDone && !unitControl_->IsPresetPresent(UploadCursor - 1));
  if (UploadCursor >= kUploadDone) {
    SendSimple(CMD_KEEP_ALIVE, LUnitControl::kQueueReplace);
    dialogs_->progressEnd();
    tmUpload_.start();
    StartLevelPolling();
    // Emptied with the meters when the upload began; still playing.
    panel_->ShowTestSource();
    return;
  }
  SetProgress(progressPosition_ + 1);
  SelectPreset(UploadCursor);
}

// --- refresh and levels ----------------------------------------------------------

void TfmMain::RefreshAll() { panel_->RefreshAll(); }

void TfmMain::ResetMeters() { panel_->ResetMeters(); }

void TfmMain::StartLevelPolling() { tmInLevelDet_.start(); }

void TfmMain::StopLevelPolling() { tmInLevelDet_.stop(); }

void TfmMain::LevelReply(std::span<const uint8_t> payload) { panel_->LevelReply(payload); }

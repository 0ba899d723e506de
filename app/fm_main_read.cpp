// The state read after connecting, store and recall, the stored-preset reads
// of a unit upload, and level polling. Each reply sends the next request.
#include <QLabel>

#include "app/ack_state_machine.h"
#include "app/dialog_service.h"
#include "app/dialogs/name_fields.h"
#include "app/fm_main.h"
#include "app/main_panel.h"
#include "app/preset_labels.h"
#include "controls/bitmap_button.h"
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/link_transport.h"

namespace {
constexpr int kProgramPages = model::kStateLastPage + 1;
constexpr int kLastSlotNumber = LUnitControl::kPresetCount;  // U30
constexpr int kUploadDone = kLastSlotNumber + 1;
}  // namespace

void TfmMain::SendSimple(uint8_t code, int queueFlag) {
  SendCommand(CM_MCS_CMD(GetDeviceId(), code), queueFlag);
}

void TfmMain::SendSimpleAwaited(uint8_t code, int queueFlag) {
  sendAwaited(CM_MCS_CMD(GetDeviceId(), code), queueFlag);
}

void TfmMain::SendWithByte(uint8_t code, uint8_t value, int queueFlag) {
  SendCommand(CM_MCS_CMD(GetDeviceId(), code, value), queueFlag);
}

void TfmMain::SendWithByteAwaited(uint8_t code, uint8_t value) {
  sendAwaited(CM_MCS_CMD(GetDeviceId(), code, value), LUnitControl::kQueueAppend);
}

// --- state read --------------------------------------------------------------

void TfmMain::PresetFlagsReply(std::span<const uint8_t> payload) {
  // The state read starts: an unlock that was pending is over.
  if (AckState == ack::UnlockPending) AckState = ack::Idle;
  SendSimpleAwaited(CMD_GET_CURRENT_PRESET, LUnitControl::kQueueAppend);
  unitControl_->StorePresetFlags(payload);
  unitControl_->ResetPresetNameLists();
  ProgressStart("SID_UPLOAD_PARAMETER", kProgramPages, 100);
}

void TfmMain::CurrentPresetReply(std::span<const uint8_t> payload) {
  CurrentPreset = payload[0];
  RequestPresetName(0);
}

// --- what the read chains asked for ----------------------------------------

void TfmMain::RequestStatePage(int page) {
  requestedStatePage_ = page;
  SendWithByteAwaited(CMD_READ_PROGRAM_PAGE, static_cast<uint8_t>(page));
}

void TfmMain::RequestPresetPage(int page) {
  requestedPresetPage_ = page;
  SendWithByteAwaited(CMD_READ_PRESET_PAGE, static_cast<uint8_t>(page));
}

void TfmMain::RequestPresetName(int slot) {
  requestedNameSlot_ = slot;
  SendWithByteAwaited(CMD_GET_PRESET_NAME, static_cast<uint8_t>(slot));
}

void TfmMain::ForgetRequestedReads() {
  requestedStatePage_ = -1;
  requestedPresetPage_ = -1;
  requestedNameSlot_ = -1;
  wrongReplies_ = 0;
  awaitedFrame_.clear();
  awaiting_ = false;
  answering_ = false;
  awaitNextSent_ = false;
  replyGate_.NewRequest();
}

void TfmMain::AwaitReplyToLastSent() {
  // Unusable replies count in a row for one request: a new one starts again.
  if (awaitedFrame_ != lastSentFrame_) {
    wrongReplies_ = 0;
    replyGate_.NewRequest();
    awaitedFrame_ = lastSentFrame_;
  }
  awaiting_ = true;
  answering_ = false;
}

bool TfmMain::AckAwaitsReply(int state) {
  switch (state) {
    case ack::Recall:
    case ack::StoreName:
    case ack::SelectPreset:
    case ack::DownloadInfo:
    case ack::ReloadAfterLink:
    case ack::StoreSlot:
    case ack::DownloadStart:
      return true;
    default:
      return false;
  }
}

void TfmMain::UnusableReply() {
  // The answer to the request a flow waits on came garbled. Asking again is
  // safe, since every such request reads or writes the same thing twice.
  if (!awaiting_) return;
  WrongReply([this] {
    if (LinkTransport* transport = ActiveTransport())
      transport->SendCmd(awaitedFrame_, LUnitControl::kQueueAppend);
  });
}

void TfmMain::WrongReply(const std::function<void()>& again) {
  // A reply that carries another page or slot than the one asked for is no
  // answer to it (a late answer to an earlier request, or garbled where the
  // check byte cannot tell). Storing it would mix a stale page into the
  // model; waiting for the right one would wait for ever, since the
  // transport took it as the reply.
  if (++wrongReplies_ > LinkTransport::kDefaultRetryCount) {
    HandleLinkStatus(LinkStatus::kNoReply, DeviceId);
    return;
  }
  again();
}

void TfmMain::PresetNameReply(std::span<const uint8_t> payload) {
  const int slot = payload[0];
  if (requestedNameSlot_ < 0) return;  // no name read under way
  if (slot != requestedNameSlot_) {
    WrongReply([this] { RequestPresetName(requestedNameSlot_); });
    return;
  }
  wrongReplies_ = 0;
  unitControl_->SetPresetListName(slot + 1, payload);
  if (CurrentPreset == slot + 1)
    unitControl_->StorePresetName(payload.subspan(1, CM_MCS_PRESETNAME::kNameLength));
  if (slot + 1 < LUnitControl::kPresetCount) {
    RequestPresetName(slot + 1);
    return;
  }
  requestedNameSlot_ = -1;
  RequestStatePage(0);
}

void TfmMain::ProgramPageReply(std::span<const uint8_t> payload) {
  const int page = payload[0];
  if (requestedStatePage_ < 0) return;  // no state read under way
  if (page != requestedStatePage_) {
    WrongReply([this] { RequestStatePage(requestedStatePage_); });
    return;
  }
  wrongReplies_ = 0;
  unitControl_->ReceiveStatePage(payload);
  if (page < model::kStateLastPage) {
    RequestStatePage(page + 1);
    SetProgress(page);
    return;
  }
  requestedStatePage_ = -1;
  SetProgress(kProgramPages);
  EndTransfer();
  RefreshAll();
  rzbMenuLink_->setEnabled(true);
  connectItem_->setEnabled(true);
  rzbMenuLink_->setDown(false);
  rzbMenuLink_->setDown(true);
}

// --- store and recall ----------------------------------------------------------

void TfmMain::StorePreset(int slot, std::string_view name) {
  if (slot < 0 || slot >= LUnitControl::kPresetCount) return;
  const std::string fixedName = FitPresetName(name);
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
                  LUnitControl::kQueueAppend)) {
    AckState = ack::StoreName;
    AwaitReplyToLastSent();
  }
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
                  LUnitControl::kQueueAppend)) {
    AckState = ack::Recall;
    AwaitReplyToLastSent();
  }
  ProgressStart("SID_LOAD_PRESET", kProgramPages, 0);
}

void TfmMain::SelectPreset(int number) {
  if (SendCommand(CM_MCS_CMD(GetDeviceId(), CMD_SELECT_PRESET, static_cast<uint8_t>(number)),
                  LUnitControl::kQueueAppend)) {
    AckState = ack::SelectPreset;
    AwaitReplyToLastSent();
  }
}

// --- stored-preset read (unit upload) ----------------------------------------

void TfmMain::PresetPageReply(std::span<const uint8_t> payload) {
  const int page = payload[0];
  if (requestedPresetPage_ < 0) return;  // no stored-preset read under way
  if (page != requestedPresetPage_) {
    WrongReply([this] { RequestPresetPage(requestedPresetPage_); });
    return;
  }
  wrongReplies_ = 0;
  unitControl_->ReceivePresetPage(UploadCursor, payload);
  if (page < model::kPresetLastPage) {
    RequestPresetPage(page + 1);
    return;
  }
  requestedPresetPage_ = -1;
  do {
    ++UploadCursor;
  } while (UploadCursor < kUploadDone && !unitControl_->IsPresetPresent(UploadCursor - 1));
  if (UploadCursor >= kUploadDone) {
    EndTransfer();
    tmUpload_.start();
    // Emptied with the meters when the upload began; still playing.
    panel_->ShowTestSource();
    return;
  }
  SetProgress(progressPosition_ + 1);
  SelectPreset(UploadCursor);
}

// A transfer is over: nothing awaits a reply, the online reply time-out
// again, a keep-alive in place of whatever is still queued, the progress
// window closed and the meters polled again.
void TfmMain::EndTransfer() {
  awaiting_ = false;
  RestoreOnlineTimeOut();
  SendSimple(CMD_KEEP_ALIVE, LUnitControl::kQueueReplace);
  dialogs_->progressEnd();
  StartLevelPolling();
}

// --- refresh and levels ----------------------------------------------------------

void TfmMain::RefreshAll() { panel_->RefreshAll(); }

void TfmMain::ResetMeters() { panel_->ResetMeters(); }

void TfmMain::StartLevelPolling() { tmInLevelDet_.start(); }

void TfmMain::StopLevelPolling() { tmInLevelDet_.stop(); }

void TfmMain::LevelReply(std::span<const uint8_t> payload) { panel_->LevelReply(payload); }

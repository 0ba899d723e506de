// Sending, reply dispatch, acknowledgements, link status, the traffic log and
// the transports' write hooks.
#include <QMetaObject>
#include <utility>

#include "app/ack_state_machine.h"
#include "app/dialog_service.h"
#include "app/file_workflows.h"
#include "app/dialogs/fm_hid_data.h"
#include "app/fm_main.h"
#include "app/hid_controller.h"
#include "app/main_panel.h"
#include <QProgressBar>
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/net_transport.h"
#include "device/serial_transport.h"
#include "device/tcp_client_socket.h"
#include "device/usb_transport.h"

namespace {
// The fewest payload bytes each handled reply needs; a shorter reply is
// ignored rather than read past its end.
std::size_t MinimumPayload(uint8_t code) {
  switch (code) {
    case CMD_GET_CURRENT_PRESET: return 1;
    case CMD_READ_EEPROM: return LUnitControl::kUnitInfoSize;
    case CMD_GET_PRESET_FLAGS: return LUnitControl::kPresetFlagsSize;
    case CMD_SELECT_PRESET: return 1;       // program page: page number first
    case CMD_DOWNLOAD: return 1;            // the page taken
    case CMD_READ_PRESET_PAGE: return 1;
    case CMD_GET_PRESET_NAME: return 1 + CM_MCS_PRESETNAME::kNameLength;
    case CMD_GET_LOCK_STATUS: return 6;
    case CMD_PASS_SUBMIT: return 2;
    default: return 0;
  }
}
}  // namespace

// --- sending -----------------------------------------------------------------

LinkTransport* TfmMain::ActiveTransport() const {
  if (CommProc) return CommProc.get();
  if (UsbProc) return UsbProc.get();
  if (NetProc) return NetProc.get();
  return nullptr;
}

TfmMain::LinkKind TfmMain::ActiveLinkKind() const {
  if (CommProc) return LinkKind::Serial;
  if (UsbProc) return LinkKind::Usb;
  if (NetProc) return LinkKind::Network;
  return LinkKind::None;
}

bool TfmMain::SendCommand(const LCmd& record, int queueFlag) {
  LinkTransport* transport = ActiveTransport();
  if (!transport) return false;
  Bytes frame = LCmd::Encode(record, LUnitControl::kEncodeFrame);
  if (!transport->SendCmd(frame, static_cast<uint8_t>(queueFlag))) return false;
  lastSentFrame_ = std::move(frame);
  if (std::exchange(awaitNextSent_, false)) AwaitReplyToLastSent();
  return true;
}

void TfmMain::sendAwaited(const LCmd& record, int queueFlag) {
  if (SendCommand(record, queueFlag)) AwaitReplyToLastSent();
}

void TfmMain::unusableReply() {
  // The answer was taken, which ended the wait for it, but it is not what
  // was asked: the request is awaited again, and sent again.
  if (!answering_) return;
  awaiting_ = true;
  UnusableReply();
}

void TfmMain::SendCommand(const LCmd& record, int queueFlag, int /*encodeMode*/) {
  // Every record goes out as a whole link frame.
  SendCommand(record, queueFlag);
}

void TfmMain::SetTimeOut(int ms) {
  if (LinkTransport* transport = ActiveTransport()) transport->SetTimeOut(ms);
}

void TfmMain::RestoreOnlineTimeOut() { SetTimeOut(onlineTimeOutMs_); }

void TfmMain::SetRetry(int count) {
  if (LinkTransport* transport = ActiveTransport()) transport->SetRetry(count);
}

void TfmMain::PauseKeepAlive(bool pause) {
  if (LinkTransport* transport = ActiveTransport()) transport->PauseKeepAlive(pause);
}

void TfmMain::RunOnOwnerThread(std::function<void()> task) {
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

// --- receiving -----------------------------------------------------------------

void TfmMain::HandleFrame(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& request,
                          uint32_t /*roundTripMs*/) {
  // Only the answer to the request a flow waits on can be asked for again.
  const bool awaited = awaiting_ && request == awaitedFrame_;
  switch (replyGate_.Judge(frame, request, awaited, GetDeviceId())) {
    case ReplyGate::Verdict::Drop:
      return;
    case ReplyGate::Verdict::AskAgain:
      UnusableReply();
      return;
    case ReplyGate::Verdict::AnotherUnit:
      tmComScan_.start();
      // While connecting, another unit's reply moves the scan on (tmComScan);
      // asking it again would only delay that.
      if (Identified && awaited) UnusableReply();
      return;
    case ReplyGate::Verdict::Take:
      break;
  }
  const LCmd reply(frame.data(), frame.size(), 1);
  const Bytes& bytes = reply.GetPayload();
  const std::span<const uint8_t> payload(bytes.data(), bytes.size());
  if (payload.size() < MinimumPayload(reply.GetCode())) {
    if (awaited) UnusableReply();
    return;
  }
  // The wait is over: the handler awaits its next request, or finds the
  // answer garbled inside and puts this one back (unusableReply).
  if (awaited) {
    awaiting_ = false;
    answering_ = true;
  }
  DispatchReply(reply.GetCode(), payload);
  answering_ = false;
}

void TfmMain::DispatchReply(uint8_t code, std::span<const uint8_t> payload) {
  switch (code) {
    case CMD_ACK:
      AdvanceAck();
      break;
    case CMD_SYNC:
      files_->onSyncReply();
      break;
    case CMD_HELLO:
      HelloReply(payload);
      break;
    case CMD_IDENTIFY:
      fmNetwork_->SetFound(1);
      IdentifyReply(payload);
      break;
    case CMD_GET_CURRENT_PRESET:
      CurrentPresetReply(payload);
      break;
    case CMD_READ_EEPROM:
      // The upload's progress window was opened at 0 by the file workflow;
      // each preset selected from here on moves it one step.
      progressPosition_ = 0;
      unitControl_->StoreUnitInfo(payload);
      SelectPreset(UploadCursor);
      break;
    case CMD_GET_PRESET_FLAGS:
      PresetFlagsReply(payload);
      break;
    case CMD_SELECT_PRESET:  // the reply to a program-page request
      ProgramPageReply(payload);
      break;
    case CMD_DOWNLOAD:
      files_->onDownloadPageReply(payload);
      break;
    case CMD_READ_PRESET_PAGE:
      PresetPageReply(payload);
      break;
    case CMD_GET_PRESET_NAME:
      PresetNameReply(payload);
      break;
    case CMD_GET_LOCK_STATUS:
      LockStatusReply(payload);
      break;
    case CMD_PASS_SUBMIT:
      if (payload[0] == 0) dialogs_->setUnlockVerdict(payload[1]);
      break;
    case CMD_GET_LEVELS:
      LevelReply(payload);
      break;
    default:
      break;  // the gate lets through only the codes requests are answered with
  }
}

void TfmMain::AdvanceAck() {
  const ack::Outcome outcome = ack::Advance(AckState, TransferMode);
  if (outcome.step != ack::Step::None) wrongReplies_ = 0;
  AckState = outcome.nextState;
  // The step's request (the store, the unit information) is sent below.
  awaitNextSent_ = AckAwaitsReply(AckState);
  switch (outcome.step) {
    case ack::Step::None:
      break;
    case ack::Step::ProgressStep:
      files_->onPresetFileAck();
      break;
    case ack::Step::ReadProgramPage0:
      SetTimeOut(5000);
      RequestStatePage(0);
      break;
    case ack::Step::StorePreset:
      SetTimeOut(10000);
      SendWithByte(CMD_STORE_PRESET, static_cast<uint8_t>(CurrentPreset), LUnitControl::kQueueAppend);
      SetProgress(1);
      break;
    case ack::Step::FinishStore:
      SetProgress(progressMaximum_);
      EndTransfer();
      // The meters were emptied for the store, the test-signal indicator
      // with them; the processor's signal kept playing.
      panel_->ShowTestSource();
      break;
    case ack::Step::ReadPresetPage0:
      SetTimeOut(5000);
      RequestPresetPage(0);
      break;
    case ack::Step::WriteUnitInfo:
      files_->onDownloadStartAck();
      break;
    case ack::Step::DownloadNext:
      files_->onUnitInfoWritten();
      break;
    case ack::Step::ReadAll:
      SetTimeOut(5000);
      SendSimpleAwaited(CMD_GET_PRESET_FLAGS, LUnitControl::kQueueAppend);
      break;
  }
}

void TfmMain::HandleLinkStatus(LinkStatus status, uint32_t /*value*/) {
  if (status == LinkStatus::kNoReply && Connecting) {
    ReleaseTransports();
    fmNetwork_->SetFound(0);
  }
  if (Connected) {
    Disconnect();
    fmNetwork_->scanBar()->setValue(0);
    fmNetwork_->ScanFailed();
    ShowConnectDialog();
  }
}

void TfmMain::ProgressStart(const char* statusKey, int maximum, int showDelayMs) {
  progressPosition_ = 0;
  progressMaximum_ = maximum;
  dialogs_->progressStart(GetLanguageText(statusKey), maximum, showDelayMs);
}

void TfmMain::SetProgress(int position) {
  progressPosition_ = position;
  dialogs_->progressSetPosition(position);
}

// --- traffic log and write hooks ---------------------------------------------

void TfmMain::AddTrafficLine(LinkKind kind, const QString& line) {
  if (fmHidData_->isVisible() && ActiveLinkKind() == kind) fmHidData_->AddLine(line);
}

void TfmMain::LogFromWorker(LinkKind kind, const char* prefix, const uint8_t* bytes,
                            std::size_t length) {
  if (!fmHidData_->isLogging()) return;
  RunOnOwnerThread([this, kind, line = TrafficLine(QString::fromLatin1(prefix), bytes, length)] {
    AddTrafficLine(kind, line);
  });
}

void TfmMain::LogComWrite(const uint8_t* bytes, std::size_t length) {
  LogFromWorker(LinkKind::Serial, "COM W ", bytes, length);
}

void TfmMain::LogComRead(const uint8_t* bytes, std::size_t length) {
  LogFromWorker(LinkKind::Serial, "COM R ", bytes, length);
}

void TfmMain::NetWrite(const uint8_t* bytes, std::size_t length) {
  std::shared_ptr<TcpClientSocket> socket;
  {
    std::lock_guard lock(netMutex_);
    NetResendLength = std::min(length, NetResendFrame.size());
    std::copy_n(bytes, NetResendLength, NetResendFrame.begin());
    socket = clientSocket_;
  }
  // A socket closed meanwhile refuses the write; the missing reply re-sends.
  if (socket) socket->Write(bytes, length);
  LogFromWorker(LinkKind::Network, "NET W ", bytes, length);
}

void TfmMain::UsbWrite(const uint8_t* bytes, std::size_t length) {
  if (activeKind_.load() != static_cast<int>(LinkKind::Usb)) return;
  hid_->Write(bytes, length);
  LogFromWorker(LinkKind::Usb, "USB W 00  ", bytes, length);
}

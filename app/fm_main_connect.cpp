// Connecting: opening each kind of transport, the hello, identify and
// lock-status replies, going offline, and the reactions to a lost link and
// to replies from another unit.
#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "app/ack_state_machine.h"
#include "app/dialog_service.h"
#include "app/discovery.h"
#include "app/file_workflows.h"
#include "app/fm_main.h"
#include "app/hid_controller.h"
#include "app/identify_check.h"
#include "controls/bitmap_button.h"
#include <QProgressBar>
#include "device/command_codes.h"
#include "device/net_transport.h"
#include "device/serial_port_list.h"
#include "device/serial_transport.h"
#include "device/tcp_client_socket.h"
#include "device/usb_transport.h"

namespace {
constexpr int kSerialBaud = 115200;
}  // namespace

// Ids outside 1..254 (0 and 255, for example) leave everything unchanged. A transport opened later
// gets the id from TransportOpened; this call only reaches the one that is open now.
void TfmMain::SetDeviceId(int id) {
  if (id < 1 || id > 254) return;
  DeviceId = id;
  ShowIdNumber();
  if (LinkTransport* transport = ActiveTransport()) transport->SetDeviceId(static_cast<uint8_t>(id));
}

void TfmMain::SetDeviceIp(uint32_t address) {
  DeviceAddress = address;
  // The TCP client takes the new address at its next activation.
  clientAddress_ = FormatIpv4(address);
}

// The configured port-list hook, when set, replaces the system's serial port list.
std::vector<std::string> TfmMain::serialPortList() {
  return config_.serialPorts ? config_.serialPorts() : ListSerialPorts();
}

// --- transports --------------------------------------------------------------

void TfmMain::ReleaseTransports() {
  // Serial, USB, network: the order the transports are always closed in.
  if (CommProc) {
    CommProc->Close();
    CommProc.reset();
  }
  if (UsbProc) {
    UsbProc->Close();
    UsbProc.reset();
  }
  if (NetProc) {
    NetProc->Close();
    NetProc.reset();
  }
  // The workers read activeKind_ to decide whether to log, so setting it to None stops traffic
  // logging of the closed link.
  activeKind_ = static_cast<int>(LinkKind::None);
  // Nothing of the old link may act on the next one: no connection flag and
  // no transfer waiting for an acknowledgement survives it.
  Connecting = 0;
  Connected = 0;
  Identified = 0;
  AckState = ack::Idle;
  TransferMode = 0;
  tmNetHello_.stop();
  helloWaitsForSocket_ = false;
  // Forgetting the requested pages and slots and starting a new ReplyGate means a late reply from
  // the old link is not taken as an answer on the new one.
  ForgetRequestedReads();
  replyGate_.NewLink();
  if (discovery_) discovery_->SetNetworkActive(false);
}

// Runs only after a successful Open. It passes the current DeviceId to the fresh transport and
// tells discovery that the network is in use only when the network transport is the one that
// opened.
void TfmMain::TransportOpened() {
  AckState = ack::Idle;
  TransferMode = 0;
  activeKind_ = static_cast<int>(ActiveLinkKind());
  discovery_->SetNetworkActive(NetProc != nullptr);
  if (LinkTransport* transport = ActiveTransport()) transport->SetDeviceId(GetDeviceId());
}

void TfmMain::SendHello() {
  // Connecting stays 1 until HelloReply clears it or ReleaseTransports does. The hello is awaited,
  // so an unusable reply sends it again.
  Connecting = 1;
  SendSimpleAwaited(CMD_HELLO, LUnitControl::kQueueAppend);
}

void TfmMain::ConnectCom() {
  // Each connect releases first, so at most one transport exists. Per kind, the hello waits 1000
  // ms with no retry on serial, 100 ms with 3 retries on USB, and 4000 ms with no retry on the
  // network.
  ReleaseTransports();
  CommProc = std::make_unique<LCommProc>(*this);
  if (!CommProc->Open(ComPortName, kSerialBaud, 8, SerialParity::kNone, SerialStopBits::kOne)) {
    // The second release drops the transport object that failed to open, so ActiveTransport never
    // returns it.
    ReleaseTransports();
    // A port that cannot be opened is skipped at once, as a USB device or a
    // network address that cannot be used is.
    fmNetwork_->SetFound(0);
    return;
  }
  TransportOpened();
  SetTimeOut(1000);
  SetRetry(0);
  SendHello();
}

void TfmMain::ConnectUsb() {
  ReleaseTransports();
  UsbProc = std::make_unique<LUsbProc>(*this);
  UsbProc->SetReportLength(hid_->OutputReportLength());
  // HasDevice is checked first, so Open is never tried without a HID device. The report length is
  // set before Open.
  if (!hid_->HasDevice() || !UsbProc->Open()) {
    ReleaseTransports();
    fmNetwork_->SetFound(0);
    return;
  }
  TransportOpened();
  SetTimeOut(100);
  SetRetry(3);
  SendHello();
}

void TfmMain::ConnectNet() {
  ReleaseTransports();
  NetProc = std::make_unique<LNetProc>(*this);
  if (!NetProc->Open()) {
    ReleaseTransports();
    fmNetwork_->SetFound(0);
    return;
  }
  TransportOpened();
  // The client socket is activated here, but the hello goes only when tmNetHello_ fires after 100
  // ms.
  activateClientSocket();
  SetTimeOut(4000);
  SetRetry(0);
  // The socket gets 100 ms to connect before the hello.
  tmNetHello_.start();
}

void TfmMain::Disconnect() {
  ReleaseTransports();
  CloseClientSocket();
  // A transfer waiting for replies ends with the link.
  files_->onLinkClosed();
  // When the connect dialog has counted no found unit, only the transports, the socket and the
  // transfer end. The buttons, labels and meters keep their state.
  if (fmNetwork_->Found() == 0) return;

  Connected = 0;
  // The HID devices are listed again so the next ConnectUsb sees the current device.
  hid_->Enumerate();
  connectItem_->setText(GetLanguageText("SID_CONNECT"));
  connectedItem_->setText(GetLanguageText("SID_CONNECT"));
  rzbMenuLink_->setText(GetLanguageText("SID_OFFLINE"));
  ShowCaption();
  rzbMenuLink_->setEnabled(true);
  connectItem_->setEnabled(true);
  rzbMenuLink_->setDown(false);
  rzbIpScan_->setEnabled(true);
  Identified = 0;
  setEnabled(true);
  StopLevelPolling();
  ResetMeters();
  lbLinkPort_->clear();
}

// --- the Online/Offline button and the connect dialog ------------------------

void TfmMain::rzbMenuLinkClick() {
  // The button and the menu item stay disabled until Disconnect or workOffline enables them again,
  // so a second click cannot start another connect or disconnect.
  rzbMenuLink_->setEnabled(false);
  connectItem_->setEnabled(false);
  rzbMenuLink_->setDown(false);
  if (Identified) {
    // The disconnect frame is queued first. tmDisconnect_ closes the link about 300 ms later,
    // giving the frame time to leave.
    SendSimple(CMD_DISCONNECT, LUnitControl::kQueueAppend);
    connectItem_->setText(GetLanguageText("SID_CONNECT"));
    tmDisconnect_.start();
    return;
  }
  fmNetwork_->btnOKClick();
  connectItem_->setText(GetLanguageText("SID_DISCONNECT"));
  ShowConnectDialog();
}

void TfmMain::ShowConnectDialog() { fmNetwork_->showDialog(); }

void TfmMain::workOffline() {
  rzbMenuLink_->setEnabled(true);
  connectItem_->setEnabled(true);
}

void TfmMain::openNetworkSetup() { OpenNetworkSetup(fmNetwork_.get()); }

void TfmMain::closeProgress() { dialogs_->progressEnd(); }

// --- replies -------------------------------------------------------------------

void TfmMain::HelloReply(std::span<const uint8_t>) {
  // From here the identify request waits up to 5000 ms with 2 retries. IdentifyReply then sets the
  // online time-out.
  Connecting = 0;
  Connected = 1;
  rzbIpScan_->setEnabled(false);
  SendSimpleAwaited(CMD_IDENTIFY, LUnitControl::kQueueAppend);
  PauseKeepAlive(false);
  SetRetry(2);
  SetTimeOut(5000);
}

void TfmMain::IdentifyReply(std::span<const uint8_t> payload) {
  const IdentifyVerdict verdict =
      CheckIdentify(std::vector<uint8_t>(payload.begin(), payload.end()), model::kModelWord,
                    model::kIdentifyText);
  // On a rejected identify, the link closes only after the information box is dismissed.
  // WrongModel shows the unit error, and any other verdict shows the version error.
  if (verdict != IdentifyVerdict::Accepted) {
    SendSimple(CMD_DISCONNECT, LUnitControl::kQueueAppend);
    PauseKeepAlive(true);
    fmNetwork_->hide();
    Connected = 0;
    const char* key =
        verdict == IdentifyVerdict::WrongModel ? "SID_INFO_ERROR_UNIT" : "SID_INFO_ERROR_VERSION";
    dialogs_->showInformation(GetLanguageText(key), [this] { tmDisconnect_.start(); });
    return;
  }
  rzbMenuLink_->setText(GetLanguageText("SID_ONLINE"));
  connectItem_->setText(GetLanguageText("SID_DISCONNECT"));
  connectedItem_->setText(GetLanguageText("SID_DISCONNECT"));
  switch (ActiveLinkKind()) {
    case LinkKind::Serial:
      lbLinkPort_->setText("Connected Port => " + QString::fromStdString(ComPortName));
      break;
    case LinkKind::Usb:
      lbLinkPort_->setText("Connected Port => USB");
      break;
    default:
      lbLinkPort_->setText("Connected Port => IP : " + fmNetworkSetup_->GetIpString());
      break;
  }
  rzbMenuLink_->setDown(true);
  // The value is remembered so RestoreOnlineTimeOut can return to it after a transfer: 5000 ms
  // over USB, 1000 ms otherwise.
  onlineTimeOutMs_ = UsbProc ? 5000 : 1000;
  SetTimeOut(onlineTimeOutMs_);
  Identified = 1;
  SendSimpleAwaited(CMD_GET_LOCK_STATUS, LUnitControl::kQueueAppend);
}

void TfmMain::LockStatusReply(std::span<const uint8_t> payload) {
  // A nonzero byte 5 means the unit is locked. The read chain then stops, and the unlock dialog
  // opens 1000 ms later if AckState is still UnlockPending. Zero continues with the preset flags,
  // replacing queued frames.
  if (payload[5] != 0) {
    AckState = ack::UnlockPending;
    tmPts_.start();
    return;
  }
  SendSimpleAwaited(CMD_GET_PRESET_FLAGS, LUnitControl::kQueueReplace);
}

// --- timers --------------------------------------------------------------------

void TfmMain::tmDisconnectTimer() {
  tmDisconnect_.stop();
  // If the link was already released, for example by a loss, nothing more happens.
  if (!ActiveTransport()) return;
  Disconnect();
  fmNetwork_->ScanFailed();
}

void TfmMain::tmLinkBrokenTimer() {
  tmLinkBroken_.stop();
  Disconnect();
  // The scan bar is reset to 0 and the connect dialog is shown again, so the user can reconnect at
  // once.
  fmNetwork_->scanBar()->setValue(0);
  fmNetwork_->ScanFailed();
  ShowConnectDialog();
}

void TfmMain::tmComScanTimer() {
  tmComScan_.stop();
  // While connected (the dialog hidden) replies for another unit are ignored.
  if (!fmNetwork_->isVisible()) return;
  // Since every connect releases first, open is 0 or 1. At most one not-found result is reported
  // to the dialog.
  const int open = (CommProc ? 1 : 0) + (UsbProc ? 1 : 0) + (NetProc ? 1 : 0);
  ReleaseTransports();
  for (int i = 0; i < open; ++i) fmNetwork_->SetFound(0);
}

void TfmMain::tmPtsTimer() {
  tmPts_.stop();
  if (AckState == ack::UnlockPending) dialogs_->openUnlock();
}

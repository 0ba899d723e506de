// The two devices the main window drives itself: the processor's HID device
// (through the HID controller) and the TCP client socket.
#include <QLabel>

#include "app/dialog_service.h"
#include "app/discovery.h"
#include "app/dialogs/fm_hid_data.h"
#include "app/fm_main.h"
#include "app/hid_controller.h"
#include "device/hid_report.h"
#include "device/net_transport.h"
#include "device/tcp_client_socket.h"
#include "device/usb_transport.h"

// --- HID ---------------------------------------------------------------------

void TfmMain::WireHid() {
  connect(hid_, &HidController::detected, this, [this] { lbStatus_->setText("Detect HID"); });
  connect(hid_, &HidController::report, this, &TfmMain::HidDeviceData);
  connect(hid_, &HidController::unplugged, this, &TfmMain::HidDeviceUnplug);
  connect(hid_, &HidController::readError, this, &TfmMain::HidDeviceDataError);
  hid_->Enumerate();
}

bool TfmMain::hidDevicePresent() const { return hid_->HasDevice(); }

void TfmMain::rescanHid() {
  hid_->Enumerate();
  hid_->Reopen();
}

void TfmMain::HidDeviceData(const QByteArray& data) {
  const auto frame = FrameFromHidReport(reinterpret_cast<const uint8_t*>(data.constData()),
                                        static_cast<std::size_t>(data.size()));
  if (!frame) return;  // no whole frame in the report
  if (UsbProc) UsbProc->Deliver(frame->data(), frame->size());
  AddTrafficLine(LinkKind::Usb, TrafficLine("USB R 00  ", frame->data(), frame->size()));
}

void TfmMain::HidDeviceUnplug() {
  if (isVisible() && lbStatus_->text() == "Detect HID") lbStatus_->setText("OffLine");
  if (UsbProc) tmLinkBroken_.start();
}

void TfmMain::HidDeviceDataError(const QString& text) {
  dialogs_->showMessage("READ ERROR: " + text);
}

// --- TCP client socket -------------------------------------------------------

void TfmMain::activateClientSocket() {
  if (socketAlive_) return;  // already connecting or connected
  CloseClientSocket();
  auto socket = std::make_unique<TcpClientSocket>();
  const uint64_t generation = socketGeneration_;
  // The handlers run on the socket's thread; each hands over to this one and
  // is dropped there when the socket has been replaced meanwhile.
  NetSocketHandlers handlers;
  handlers.onConnected = [this, generation] {
    RunOnOwnerThread([this, generation] { ClientSocketConnect(generation); });
  };
  handlers.onData = [this, generation](const uint8_t* bytes, std::size_t length) {
    QByteArray data(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
    RunOnOwnerThread([this, generation, data] {
      if (generation == socketGeneration_) ClientSocketRead(data);
    });
  };
  handlers.onClosed = [this, generation](const std::string&) {
    RunOnOwnerThread([this, generation] {
      if (generation != socketGeneration_) return;
      const bool wasConnected = socketConnected_;
      socketAlive_ = false;
      socketConnected_ = false;
      // A connection the processor closed or reset is as certain a failure
      // as a serial hang-up: the link is lost now, not after the reply
      // time-outs have run out. (A connection that never stood is left to
      // the connect dialog's own watch.)
      if (wasConnected && NetProc) HandleLinkStatus(LinkStatus::kLineFailed, 0);
    });
  };
  fmNetwork_->scanLabel()->setText("Network Connecting");
  if (!socket->Connect(clientAddress_, config_.endpoints.devicePort, std::move(handlers))) return;
  std::lock_guard lock(netMutex_);
  clientSocket_ = std::move(socket);
  socketAlive_ = true;
}

void TfmMain::ClientSocketConnect(uint64_t generation) {
  if (generation != socketGeneration_) return;
  socketConnected_ = true;
  fmNetwork_->scanLabel()->setText("Connecting IP:" + QString::fromStdString(clientAddress_));
  if (helloWaitsForSocket_ && NetProc) {
    helloWaitsForSocket_ = false;
    SendHello();
  }
}

void TfmMain::ClientSocketRead(const QByteArray& data) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
  const auto size = static_cast<std::size_t>(data.size());
  std::size_t logged = size;
  if (size > 4) logged = std::min<std::size_t>(size, std::size_t{bytes[4]} + 8);
  AddTrafficLine(LinkKind::Network, TrafficLine("NET R ", bytes, logged));
  // Every read goes to the transport, however short: a reply can arrive in
  // several reads, and the transport puts the pieces together.
  if (NetProc) NetProc->Deliver(bytes, size);
}

void TfmMain::CloseClientSocket() {
  std::shared_ptr<TcpClientSocket> socket;
  {
    std::lock_guard lock(netMutex_);
    socket = std::move(clientSocket_);
  }
  ++socketGeneration_;
  socketAlive_ = false;
  socketConnected_ = false;
  helloWaitsForSocket_ = false;
  if (socket) socket->Close();
}

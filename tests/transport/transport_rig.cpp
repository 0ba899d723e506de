/*
 * Builds a test rig that pairs one link transport with the simulator's end of a line of the same
 * kind: a loopback TCP server with a client socket, a fake HID device, or a pseudo-terminal
 * server. The constructor picks both from the LinkKind. Open hands the rig to the line, which
 * starts the simulator's end, connects the owner's write callback and the line's incoming bytes to
 * the transport where its kind needs them, then opens the transport. Close and Destroy stop
 * whatever feeds the transport before the transport itself, and ReopenTransport reopens only the
 * transport on the line that is already open.
 */
#include "tests/transport/transport_rig.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "device/net_transport.h"
#include "device/serial_transport.h"
#include "device/tcp_client_socket.h"
#include "device/usb_transport.h"
#include "model_config.h"
#include "tests/sim/fake_hid_backend.h"
#include "tests/sim/sim_pty_server.h"
#include "tests/sim/sim_tcp_server.h"

std::string LinkKindName(LinkKind kind) {
  switch (kind) {
    case LinkKind::kNet: return "Net";
    case LinkKind::kUsb: return "Usb";
    case LinkKind::kSerial: return "Serial";
  }
  // Reached only for a value outside the three enumerators, since each case returns.
  return "?";
}

// The simulator's end and the line of one kind.
struct TransportRig::Line {
  virtual ~Line() = default;
  virtual bool Open(TransportRig& rig, std::string* error) = 0;
  // Stops whatever delivers bytes to the transport.
  virtual void Close() = 0;
  // Opens the (closed) transport again on the open line.
  virtual bool OpenTransport(TransportRig& rig) = 0;
  virtual FakeHidBackend* Hid() { return nullptr; }
  virtual std::string PortPath() const { return {}; }
};

namespace {

// The server listens on loopback and the client socket connects to it. Bytes the socket reads go
// to the transport, and the owner's writes go out through the socket.
class NetLine : public TransportRig::Line {
 public:
  explicit NetLine(SimulatedProcessor& sim) : server_(sim) {}

  bool Open(TransportRig& rig, std::string* error) override {
    // Port 0 here, server_.Port() below: the server's port is read after Start rather than fixed.
    if (!server_.Start("127.0.0.1", 0, error)) return false;
    auto& transport = static_cast<LNetProc&>(rig.Transport());
    rig.owner.netWrite = [this](const uint8_t* bytes, std::size_t length) {
      socket_.Write(bytes, length);
    };
    NetSocketHandlers handlers;
    handlers.onConnected = [this] {
      std::lock_guard lock(mutex_);
      connected_ = true;
      changed_.notify_all();
    };
    handlers.onClosed = [this](const std::string& reason) {
      std::lock_guard lock(mutex_);
      // An empty reason is replaced, because the wait below treats a non-empty closedReason_ as
      // the end; a close without a reason must still end it.
      closedReason_ = reason.empty() ? "closed" : reason;
      changed_.notify_all();
    };
    // Straight from the read thread: Deliver is safe from any thread.
    handlers.onData = [&transport](const uint8_t* bytes, std::size_t length) {
      transport.Deliver(bytes, length);
    };
    if (!socket_.Connect("127.0.0.1", server_.Port(), handlers)) {
      if (error) *error = "connect refused at once";
      return false;
    }
    std::unique_lock lock(mutex_);
    // The predicate covers a handler that fired before the wait began, and spurious wake-ups.
    // After 20 seconds with neither handler called, closedReason_ is still empty and the error
    // reads just "no connection: ".
    changed_.wait_for(lock, std::chrono::seconds(20),
                      [this] { return connected_ || !closedReason_.empty(); });
    if (!connected_) {
      if (error) *error = "no connection: " + closedReason_;
      return false;
    }
    // Released before the transport opens, so handlers that take mutex_ are not held back
    // meanwhile.
    lock.unlock();
    if (!OpenTransport(rig)) {
      if (error) *error = "transport open failed";
      return false;
    }
    return true;
  }

  void Close() override {
    socket_.Close();
    server_.Stop();
  }

  bool OpenTransport(TransportRig& rig) override {
    return static_cast<LNetProc&>(rig.Transport()).Open();
  }

 private:
  SimTcpServer server_;
  TcpClientSocket socket_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool connected_ = false;
  std::string closedReason_;
};

// Opens the first device the fake backend lists for the processor's vendor and product ids. Each
// input report goes whole to DeliverReport, and the owner's writes go to the device.
class UsbLine : public TransportRig::Line {
 public:
  explicit UsbLine(SimulatedProcessor& sim) : backend_(sim) {}

  bool Open(TransportRig& rig, std::string* error) override {
    const std::vector<HidDeviceInfo> found =
        backend_.Enumerate(kProcessorVendorId, kProcessorProductId);
    if (found.empty()) {
      if (error) *error = "no HID device";
      return false;
    }
    auto& transport = static_cast<LUsbProc&>(rig.Transport());
    // Straight from the read thread: Deliver is safe from any thread.
    device_ = backend_.Open(
        found[0].path,
        [&transport](const uint8_t* data, std::size_t size) {
          transport.DeliverReport(data, size);
        },
        [this](const std::string& reason) {
          // The error callback may run on another thread, hence the lock around error_.
          std::lock_guard lock(mutex_);
          error_ = reason;
        });
    if (!device_) {
      if (error) *error = "HID open failed";
      return false;
    }
    // usbWrite holds this raw pointer, so it stays valid only while device_ owns the device.
    HidDevice* device = device_.get();
    rig.owner.usbWrite = [device](const uint8_t* bytes, std::size_t length) {
      device->Write(bytes, length);
    };
    // Set before OpenTransport, so the transport opens knowing the device's output report size.
    transport.SetReportLength(device_->OutputReportLength());
    if (!OpenTransport(rig)) {
      if (error) *error = "transport open failed";
      return false;
    }
    return true;
  }

  void Close() override {
    // Closed but not reset, so the pointer captured by usbWrite still points at a live object.
    if (device_) device_->Close();
  }

  bool OpenTransport(TransportRig& rig) override {
    return static_cast<LUsbProc&>(rig.Transport()).Open();
  }

  FakeHidBackend* Hid() override { return &backend_; }

 private:
  FakeHidBackend backend_;
  std::unique_ptr<HidDevice> device_;  // kept until the line goes: the worker may still write
  std::mutex mutex_;
  std::string error_;
};

// The serial transport opens the pseudo-terminal's slave path and reads it itself, so no delivery
// or write callbacks are connected here.
class SerialLine : public TransportRig::Line {
 public:
  explicit SerialLine(SimulatedProcessor& sim) : server_(sim) {}

  bool Open(TransportRig& rig, std::string* error) override {
    if (!server_.Start(error)) return false;
    if (!OpenTransport(rig)) {
      if (error) *error = "cannot open " + server_.SlavePath();
      return false;
    }
    return true;
  }

  void Close() override { server_.Stop(); }

  bool OpenTransport(TransportRig& rig) override {
    return static_cast<LCommProc&>(rig.Transport()).Open(server_.SlavePath());
  }

  std::string PortPath() const override { return server_.SlavePath(); }

 private:
  SimPtyServer server_;
};

}  // namespace

// owner is declared before transport_, so it is built before the transport that is constructed on
// it below.
TransportRig::TransportRig(LinkKind kind)
    : sim(*SimModel::FromName(model::kBuildName)), kind_(kind) {
  // With no default case, an unknown kind leaves both pointers null, which Open then reports as
  // "no such transport".
  switch (kind) {
    case LinkKind::kNet:
      transport_ = std::make_unique<LNetProc>(owner);
      line_ = std::make_unique<NetLine>(sim);
      break;
    case LinkKind::kUsb:
      transport_ = std::make_unique<LUsbProc>(owner);
      line_ = std::make_unique<UsbLine>(sim);
      break;
    case LinkKind::kSerial:
      transport_ = std::make_unique<LCommProc>(owner);
      line_ = std::make_unique<SerialLine>(sim);
      break;
  }
}

// Members are destroyed in reverse order after Destroy: line_ (with the USB device it keeps)
// outlives transport_'s reset.
TransportRig::~TransportRig() { Destroy(); }

bool TransportRig::Open(std::string* error) {
  if (!line_ || !transport_) {
    if (error) *error = "no such transport";
    return false;
  }
  return line_->Open(*this, error);
}

void TransportRig::Close() {
  // Whatever calls Deliver stops first; the serial transport reads its port
  // itself, so it goes before the terminal does.
  if (kind_ == LinkKind::kSerial && transport_) transport_->Close();
  if (line_) line_->Close();
  if (transport_) transport_->Close();
}

FakeHidBackend* TransportRig::Hid() { return line_ ? line_->Hid() : nullptr; }

std::string TransportRig::PortPath() const { return line_ ? line_->PortPath() : std::string(); }

bool TransportRig::ReopenTransport() {
  // Dereferences without checks: this needs a successful Open and no Destroy since.
  transport_->Close();
  return line_->OpenTransport(*this);
}

void TransportRig::Destroy() {
  Close();
  transport_.reset();
}

// Serial waits 0 quiet time-outs after the re-sends; TCP and USB wait 4.
int TransportRig::LossGrace() const { return kind_ == LinkKind::kSerial ? 0 : 4; }

// 2000 for serial, 5000 for TCP and USB.
int TransportRig::KeepAliveTimeOut() const { return kind_ == LinkKind::kSerial ? 2000 : 5000; }

bool TransportRig::Send(const LCmd& record, uint8_t queueFlag) {
  // Returns false once Destroy has dropped the transport. Otherwise it returns whatever SendCmd
  // reports for the record encoded with 1.
  return transport_ && transport_->SendCmd(LCmd::Encode(record, 1), queueFlag);
}

// One transport connected to a simulated processor the way the main window
// connects it: the network transport over a loopback TCP socket, the USB
// transport over the fake HID device, the serial transport over a
// pseudo-terminal. The test's thread is the owner's thread (TestOwner).
#pragma once
#include <memory>
#include <string>

#include "device/lcmd.h"
#include "device/link_transport.h"
#include "tests/sim/simulated_processor.h"
#include "tests/transport/test_owner.h"

class FakeHidBackend;

enum class LinkKind { kNet, kUsb, kSerial };

std::string LinkKindName(LinkKind kind);

class TransportRig {
 public:
  explicit TransportRig(LinkKind kind);
  ~TransportRig();
  TransportRig(const TransportRig&) = delete;
  TransportRig& operator=(const TransportRig&) = delete;

  // Starts the simulator's end of the line, connects the line and opens the
  // transport. false with a reason on failure.
  bool Open(std::string* error);
  // Closes the line and the transport (in the order the main window must
  // use: first whatever calls Deliver, then the transport).
  void Close();
  // Close, then destroys the transport (allowed from inside a handler).
  void Destroy();
  // Closes the transport alone and opens it again on the same line.
  bool ReopenTransport();

  LinkTransport& Transport() { return *transport_; }
  bool HasTransport() const { return transport_ != nullptr; }
  LinkKind Kind() const { return kind_; }
  // Quiet time-outs this kind waits after the re-sends.
  int LossGrace() const;
  // Reply time-out the keep-alive sets.
  int KeepAliveTimeOut() const;
  // Whether replies travel as a byte stream (TCP, serial) rather than as
  // one report each (USB): only a stream can split or merge them.
  bool IsStream() const { return kind_ != LinkKind::kUsb; }

  // The fake HID backend of a USB rig, else nullptr.
  FakeHidBackend* Hid();
  // The pseudo-terminal path of a serial rig, else empty.
  std::string PortPath() const;

  // Encodes the record and hands it to the transport.
  bool Send(const LCmd& record, uint8_t queueFlag = LinkTransport::kQueueAppend);

  SimulatedProcessor sim;
  TestOwner owner;

  // The simulator's end and the line of one kind (transport_rig.cpp).
  struct Line;

 private:
  LinkKind kind_;
  std::unique_ptr<Line> line_;
  std::unique_ptr<LinkTransport> transport_;
};

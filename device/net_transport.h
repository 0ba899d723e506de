// The network transport: link frames over the owner's TCP connection to the
// processor. Frames leave through TransportOwner::NetWrite on the worker
// thread; the owner hands every socket read to Deliver, however short.
//
// LNet is the transport; LNetProc is the name the main window creates.
#pragma once
#include "device/link_transport.h"

class LNet : public LinkTransport {
 public:
  static constexpr std::size_t kSendBufferSize = 128;
  // Quiet time-outs after the re-sends before the link is reported lost.
  static constexpr int kLossGraceTimeOuts = 4;
  // Reply time-out set before each keep-alive frame.
  static constexpr int kKeepAliveTimeOutMs = 5000;

  explicit LNet(TransportOwner& owner);

  // Starts the worker; the owner connects its socket itself. false when
  // already open or the worker cannot be started.
  bool Open();
  // The bytes of one socket read; any thread (the socket's read thread
  // included, as long as the socket is closed before the transport is
  // destroyed). Bytes beyond kMaxPendingReceive waiting are dropped.
  void Deliver(const uint8_t* bytes, std::size_t length);

 protected:
  bool WriteLine(const uint8_t* bytes, std::size_t length) override;
};

class LNetProc final : public LNet {
 public:
  using LNet::LNet;
};

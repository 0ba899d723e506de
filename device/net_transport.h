// The network transport: link frames over the owner's TCP connection to the
// processor. Frames leave through TransportOwner::NetWrite on the worker
// thread; the owner hands every socket read to Deliver, however short.
#pragma once
#include "device/link_transport.h"

class LNetProc : public LinkTransport {
 public:
  static constexpr std::size_t kSendBufferSize = 128;

  explicit LNetProc(TransportOwner& owner);
  ~LNetProc() override;

  // Starts the worker; the owner connects its socket itself. false when
  // already open or the worker cannot be started.
  bool Open();
  // The bytes of one socket read; any thread.
  void Deliver(const uint8_t* bytes, std::size_t length);

 protected:
  bool WriteLine(const uint8_t* bytes, std::size_t length) override;
};

#include "device/net_transport.h"

LNet::LNet(TransportOwner& owner)
    : LinkTransport(owner, Profile{kSendBufferSize, kLossGraceTimeOuts, kKeepAliveTimeOutMs,
                                   /*logTraffic=*/false}) {}

bool LNet::Open() { return StartWorker(); }

void LNet::Deliver(const uint8_t* bytes, std::size_t length) { DeliverBytes(bytes, length); }

bool LNet::WriteLine(const uint8_t* bytes, std::size_t length) {
  // The socket reports nothing back here: a frame it did not take shows as a
  // missing reply, which the time-out re-sends.
  Owner().NetWrite(bytes, length);
  return true;
}

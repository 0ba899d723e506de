/*
 * Carries link frames over the owner's HID device. Outgoing frames go to the owner's USB write,
 * and each input report is unwrapped to its frame and delivered. The report length caps the frame
 * size.
 */
#include "device/usb_transport.h"

#include "device/hid_report.h"

LUsb::LUsb(TransportOwner& owner)
    : LinkTransport(owner, Profile{kSendBufferSize, kLossGraceTimeOuts, kKeepAliveTimeOutMs,
                                   /*logTraffic=*/false}) {
  // Caps frames at one default-length report until SetReportLength gives the device's own
  // output-report length.
  SetMaxFrameSize(kDefaultHidReportLength);
}

bool LUsb::Open() { return StartWorker(); }

void LUsb::Deliver(const uint8_t* bytes, std::size_t length) { DeliverBytes(bytes, length); }

void LUsb::DeliverReport(const uint8_t* data, std::size_t size) {
  // A report that holds no frame gives an empty result and is dropped here.
  if (const auto frame = FrameFromHidReport(data, size)) Deliver(frame->data(), frame->size());
}

void LUsb::SetReportLength(std::size_t length) { SetMaxFrameSize(length); }

bool LUsb::WriteLine(const uint8_t* bytes, std::size_t length) {
  // As on the network: a report the device refused shows as a missing reply.
  Owner().UsbWrite(bytes, length);
  return true;
}

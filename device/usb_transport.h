// The USB transport: link frames in HID reports of the owner's device.
// Frames leave through TransportOwner::UsbWrite on the worker thread (one
// frame per output report); the owner hands the frame of every input report
// (FrameFromHidReport) to Deliver.
#pragma once
#include "device/link_transport.h"

class LUsbProc : public LinkTransport {
 public:
  static constexpr std::size_t kSendBufferSize = 128;

  explicit LUsbProc(TransportOwner& owner);
  ~LUsbProc() override;

  // Starts the worker; the owner opens its HID device itself. false when
  // already open or the worker cannot be started.
  bool Open();
  // The frame of one input report; any thread.
  void Deliver(const uint8_t* bytes, std::size_t length);

 protected:
  bool WriteLine(const uint8_t* bytes, std::size_t length) override;
};

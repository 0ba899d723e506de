// The USB transport: link frames in HID reports of the owner's device.
// Frames leave through TransportOwner::UsbWrite on the worker thread (one
// frame per output report); the owner hands the frame of every input report
// (FrameFromHidReport) to Deliver.
//
// LUsb is the transport; LUsbProc is the name the main window creates.
#pragma once
#include "device/hid_device.h"
#include "device/link_transport.h"

class LUsb : public LinkTransport {
 public:
  static constexpr std::size_t kSendBufferSize = 128;
  static constexpr int kLossGraceTimeOuts = 4;
  static constexpr int kKeepAliveTimeOutMs = 5000;

  explicit LUsb(TransportOwner& owner);

  // Starts the worker; the owner opens its HID device itself. false when
  // already open or the worker cannot be started.
  bool Open();
  // The frame of one input report; any thread (the device's read thread
  // included, as long as the device is closed before the transport is
  // destroyed).
  void Deliver(const uint8_t* bytes, std::size_t length);
  // One input report as the device's read thread hands it on: its frame
  // (FrameFromHidReport) goes to Deliver; a report without one is dropped.
  // Any thread, as Deliver.
  void DeliverReport(const uint8_t* data, std::size_t size);
  // The device's output-report length (HidDevice::OutputReportLength): a
  // frame longer than one report is refused by SendCmd. Default
  // kDefaultHidReportLength.
  void SetReportLength(std::size_t length);

 protected:
  bool WriteLine(const uint8_t* bytes, std::size_t length) override;
};

class LUsbProc final : public LUsb {
 public:
  using LUsb::LUsb;
};

// A HID backend whose one device is the simulated processor, for tests that
// run the USB transport (or the main window's USB path) without hardware.
//
// The device behaves as the processor's HID interface does: every output
// report written is report ID 0 and one frame, zero-padded to the
// output-report length; every reply comes back as input reports of
// kInputReportLength bytes, one per write of the simulator's stream (so
// SimFaults::replyPrefix arrives as a report of its own). Input reports are
// handed on from the device's own read thread, as hidapi does.
//
// The backend must outlive every device it opened.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/hid_device.h"
#include "tests/sim/simulated_processor.h"

class FakeHidBackend : public HidBackend {
 public:
  static constexpr const char* kPath = "sim-hidraw0";
  static constexpr std::size_t kInputReportLength = 64;

  explicit FakeHidBackend(SimulatedProcessor& sim);
  ~FakeHidBackend() override;
  FakeHidBackend(const FakeHidBackend&) = delete;
  FakeHidBackend& operator=(const FakeHidBackend&) = delete;

  // Enumerate lists the device only with the processor's IDs and while it
  // is present (default: present).
  void SetPresent(bool present);
  // Output-report length the device declares (default 64).
  void SetOutputReportLength(std::size_t length);
  // Open fails while set (device busy or no access).
  void SetOpenFails(bool fails);
  // The open device is pulled out: its read thread reports an error and
  // ends, writes fail, and Enumerate no longer lists it.
  void Unplug();
  // Hands raw data to the open device's read thread as one input report.
  void InjectInputReport(const Bytes& data);

  // Every output report written, report ID included.
  std::vector<Bytes> OutputReports() const;
  bool IsOpen() const;

  std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override;
  std::unique_ptr<HidDevice> Open(const std::string& path, HidReportHandler onReport,
                                  HidErrorHandler onError) override;

  class Device;

 private:
  friend class Device;
  void Detach(Device* device);

  SimulatedProcessor& sim_;
  mutable std::mutex mutex_;
  bool present_ = true;
  bool openFails_ = false;
  std::size_t outputReportLength_ = kDefaultHidReportLength;
  std::vector<Bytes> outputReports_;
  Device* open_ = nullptr;
};

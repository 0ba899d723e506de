// The processor's USB HID device, behind a small interface so that the real
// backend (hidapi) and the tests' fake can stand in for each other.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr uint16_t kProcessorVendorId = 0x0168;
inline constexpr uint16_t kProcessorProductId = 0x0821;
// Output-report length used when the device's own cannot be read.
inline constexpr std::size_t kDefaultHidReportLength = 64;
// The longest output report taken: a device declaring more is refused (the
// processor's reports are 64 bytes; HID reports of a few KiB are the most any
// device has).
inline constexpr std::size_t kMaxHidReportLength = 4096;

struct HidDeviceInfo {
  std::string path;  // what Open takes
  uint16_t vendorId = 0;
  uint16_t productId = 0;
};

// One open device. Write may be called from any thread (the USB transport
// calls it from its worker through TransportOwner::UsbWrite).
class HidDevice {
 public:
  virtual ~HidDevice() = default;
  // Sends one output report: report ID 0, then the frame, zero-padded to the
  // output-report length. A frame longer than the report is refused (false),
  // never cut. false also when the device is gone.
  virtual bool Write(const uint8_t* frame, std::size_t length) = 0;
  // Data bytes of one output report (without the report ID).
  virtual std::size_t OutputReportLength() const = 0;
  // Stops the read thread (waiting for it) and releases the device. After
  // Close no handler is called any more. The destructor closes too.
  virtual void Close() = 0;
};

// Called on the device's read thread with the data of one input report
// (without the report ID). Hand it to the owner's thread before touching
// anything there; FrameFromHidReport extracts the frame.
using HidReportHandler = std::function<void(const uint8_t* data, std::size_t size)>;
// Called once on the read thread when reading fails (device unplugged or an
// I/O error); no reports follow. The text is the system's description.
using HidErrorHandler = std::function<void(const std::string& error)>;

class HidBackend {
 public:
  virtual ~HidBackend() = default;
  // Every present device with these IDs, in the system's order.
  virtual std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) = 0;
  // Opens the device at `path` and starts its read thread.
  // nullptr when it cannot be opened.
  virtual std::unique_ptr<HidDevice> Open(const std::string& path, HidReportHandler onReport,
                                          HidErrorHandler onError) = 0;
};

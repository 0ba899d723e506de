// The HID backend on hidapi (hidraw).
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "device/hid_device.h"

struct hid_device_;
struct hid_device_info;

// The hidapi calls the backend makes, in one table, so that a test can stand
// in for the library (a device whose writes fail, a check that no two calls
// on one handle overlap). SystemHidapi() is the library itself.
struct HidapiFunctions {
  std::function<int()> init;
  std::function<hid_device_info*(unsigned short vendorId, unsigned short productId)> enumerate;
  std::function<void(hid_device_info* list)> freeEnumeration;
  std::function<hid_device_*(const char* path)> openPath;
  std::function<void(hid_device_* device)> close;
  std::function<int(hid_device_* device, const unsigned char* data, std::size_t length)> write;
  std::function<int(hid_device_* device, unsigned char* data, std::size_t length, int ms)>
      readTimeout;
  std::function<const wchar_t*(hid_device_* device)> error;
  // Not hidapi's: the output-report length the device at a path declares
  // (HidrawOutputReportLength).
  std::function<std::size_t(const std::string& path)> outputReportLength;
};

HidapiFunctions SystemHidapi();

// Devices opened here run one read thread each. hidapi keeps per-handle state
// (its error text) that every call replaces, so no two calls on one handle
// may overlap: the read thread reads in short slices under the handle's lock
// and lets a waiting write go first; the error text is read under it too.
class HidapiBackend : public HidBackend {
 public:
  // Milliseconds one read holds the handle: the longest a write waits for
  // it, and how soon the read thread notices Close.
  static constexpr int kReadPollMs = 5;

  explicit HidapiBackend(HidapiFunctions functions = SystemHidapi());
  ~HidapiBackend() override;
  std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override;
  // Devices opened here must be closed before the backend is destroyed. A
  // device that declares an output report longer than kMaxHidReportLength
  // is refused.
  std::unique_ptr<HidDevice> Open(const std::string& path, HidReportHandler onReport,
                                  HidErrorHandler onError) override;

 private:
  HidapiFunctions functions_;
};

// The output-report length of the hidraw device at `path` (/dev/hidrawN),
// read from its report descriptor in sysfs, as declared (it may exceed
// kMaxHidReportLength); kDefaultHidReportLength when it cannot be read.
std::size_t HidrawOutputReportLength(const std::string& path);

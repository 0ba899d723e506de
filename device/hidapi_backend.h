// The HID backend on hidapi (hidraw).
#pragma once
#include <string>

#include "device/hid_device.h"

class HidapiBackend : public HidBackend {
 public:
  // Milliseconds one read waits before the read thread checks for Close.
  static constexpr int kReadPollMs = 100;

  HidapiBackend();
  ~HidapiBackend() override;
  std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override;
  // Devices opened here must be closed before the backend is destroyed.
  std::unique_ptr<HidDevice> Open(const std::string& path, HidReportHandler onReport,
                                  HidErrorHandler onError) override;
};

// The output-report length of the hidraw device at `path` (/dev/hidrawN),
// read from its report descriptor in sysfs; kDefaultHidReportLength when it
// cannot be read.
std::size_t HidrawOutputReportLength(const std::string& path);

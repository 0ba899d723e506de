// The HID backend on hidapi (hidraw).
#pragma once
#include "device/hid_device.h"

class HidapiBackend : public HidBackend {
 public:
  HidapiBackend();
  ~HidapiBackend() override;
  std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override;
  std::unique_ptr<HidDevice> Open(const std::string& path, HidReportHandler onReport,
                                  HidErrorHandler onError) override;
};

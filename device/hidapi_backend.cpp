#include "device/hidapi_backend.h"

#include <hidapi/hidapi.h>

#include <atomic>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

#include "device/hid_report.h"

namespace {

// Input reports of full-speed HID devices hold at most 64 bytes; a larger
// buffer leaves room for report IDs and high-speed devices.
constexpr std::size_t kReadBufferSize = 1024;
constexpr std::size_t kMaxDescriptorSize = 4096;

std::string Narrow(const wchar_t* text) {
  if (text == nullptr) return "unknown HID error";
  std::string out;
  for (; *text != L'\0'; ++text) {
    out += (*text >= 0x20 && *text < 0x7F) ? static_cast<char>(*text) : '?';
  }
  return out;
}

class HidapiDevice : public HidDevice {
 public:
  HidapiDevice(hid_device* device, std::size_t reportLength, HidReportHandler onReport,
               HidErrorHandler onError)
      : device_(device),
        reportLength_(reportLength),
        onReport_(std::move(onReport)),
        onError_(std::move(onError)) {}
  ~HidapiDevice() override { Close(); }

  bool Start() {
    try {
      reader_ = std::thread([this] { ReadLoop(); });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }

  bool Write(const uint8_t* frame, std::size_t length) override {
    const auto report = BuildHidOutputReport(frame, length, reportLength_);
    if (!report) return false;  // refused whole, never cut
    std::lock_guard lock(mutex_);
    if (device_ == nullptr) return false;
    return hid_write(device_, report->data(), report->size()) ==
           static_cast<int>(report->size());
  }

  std::size_t OutputReportLength() const override { return reportLength_; }

  void Close() override {
    stop_ = true;
    if (reader_.joinable()) {
      if (reader_.get_id() == std::this_thread::get_id()) return;  // from a handler
      reader_.join();
    }
    std::lock_guard lock(mutex_);
    if (device_ != nullptr) hid_close(device_);
    device_ = nullptr;
  }

 private:
  void ReadLoop() {
    uint8_t buffer[kReadBufferSize];
    while (!stop_) {
      const int n = hid_read_timeout(device_, buffer, sizeof buffer, HidapiBackend::kReadPollMs);
      if (stop_) return;
      if (n > 0) {
        if (onReport_) onReport_(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) continue;
      std::string error;
      {
        std::lock_guard lock(mutex_);
        error = Narrow(hid_error(device_));
      }
      if (onError_) onError_(error);
      return;
    }
  }

  std::mutex mutex_;  // writes and the error text against Close
  hid_device* device_;
  const std::size_t reportLength_;
  HidReportHandler onReport_;
  HidErrorHandler onError_;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

}  // namespace

std::size_t HidrawOutputReportLength(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string node = slash == std::string::npos ? path : path.substr(slash + 1);
  if (node.rfind("hidraw", 0) != 0 || node.find("..") != std::string::npos) {
    return kDefaultHidReportLength;
  }
  std::ifstream in("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
  if (!in) return kDefaultHidReportLength;
  std::vector<uint8_t> descriptor;
  char c = 0;
  while (descriptor.size() < kMaxDescriptorSize && in.get(c)) {
    descriptor.push_back(static_cast<uint8_t>(c));
  }
  const auto length = OutputReportLengthFromDescriptor(descriptor.data(), descriptor.size());
  return length.value_or(kDefaultHidReportLength);
}

HidapiBackend::HidapiBackend() { hid_init(); }

// hid_exit would pull the library out from under devices still open
// elsewhere; the little it holds lives as long as the program.
HidapiBackend::~HidapiBackend() = default;

std::vector<HidDeviceInfo> HidapiBackend::Enumerate(uint16_t vendorId, uint16_t productId) {
  std::vector<HidDeviceInfo> found;
  hid_device_info* list = hid_enumerate(vendorId, productId);
  for (const hid_device_info* d = list; d != nullptr; d = d->next) {
    if (d->path == nullptr) continue;
    found.push_back(HidDeviceInfo{d->path, d->vendor_id, d->product_id});
  }
  hid_free_enumeration(list);
  return found;
}

std::unique_ptr<HidDevice> HidapiBackend::Open(const std::string& path,
                                               HidReportHandler onReport,
                                               HidErrorHandler onError) {
  hid_device* device = hid_open_path(path.c_str());
  if (device == nullptr) return nullptr;
  auto opened = std::make_unique<HidapiDevice>(device, HidrawOutputReportLength(path),
                                               std::move(onReport), std::move(onError));
  if (!opened->Start()) return nullptr;  // the destructor closes the device
  return opened;
}

/*
 * Backs HidBackend with hidapi, called through a HidapiFunctions table so another set of functions
 * can take the library's place. Open checks the output-report length, opens the device and starts
 * an HidapiDevice read thread that polls for input reports and hands them to the caller's
 * handlers. The reader and Write share one device handle under handleMutex_; a writer announces
 * itself through writersWaiting_ so the reader lets it in between polls. Close stops the thread
 * before the handle is closed.
 */
#include "device/hidapi_backend.h"

#include <hidapi/hidapi.h>

#include <atomic>
#include <condition_variable>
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

// Characters outside printable ASCII become ?, so any error text narrows to plain chars; null
// gives a fixed text.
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
  HidapiDevice(const HidapiFunctions& functions, hid_device* device, std::size_t reportLength,
               HidReportHandler onReport, HidErrorHandler onError)
      : functions_(functions),
        device_(device),
        reportLength_(reportLength),
        onReport_(std::move(onReport)),
        onError_(std::move(onError)) {}
  ~HidapiDevice() override { Close(); }

  // Runs after construction, so the thread running ReadLoop on this object starts only once every
  // member is set.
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
    // Counted before locking, so a reader waiting in ReadLoop sees a writer pending and does not
    // take the handle again; the write waits at most one read poll.
    writersWaiting_.fetch_add(1);
    std::unique_lock lock(handleMutex_);
    writersWaiting_.fetch_sub(1);
    const bool written = device_ != nullptr &&
                         functions_.write(device_, report->data(), report->size()) ==
                             static_cast<int>(report->size());
    lock.unlock();
    // Wakes the reader, whose wait needs writersWaiting_ back at 0.
    readerTurn_.notify_all();
    return written;
  }

  std::size_t OutputReportLength() const override { return reportLength_; }

  void Close() override {
    {
      std::lock_guard lock(handleMutex_);
      stop_ = true;
    }
    readerTurn_.notify_all();
    if (reader_.joinable()) {
      // The read thread cannot join itself: stop_ is set, the loop returns at its next wait, and
      // the handle is left open by this call.
      if (reader_.get_id() == std::this_thread::get_id()) return;  // from a handler
      reader_.join();
    }
    std::lock_guard lock(handleMutex_);
    if (device_ != nullptr) functions_.close(device_);
    device_ = nullptr;
  }

 private:
  void ReadLoop() {
    uint8_t buffer[kReadBufferSize];
    while (true) {
      int n = 0;
      std::string error;
      {
        std::unique_lock lock(handleMutex_);
        // A write waiting for the handle goes first.
        readerTurn_.wait(lock, [this] { return stop_ || writersWaiting_.load() == 0; });
        if (stop_ || device_ == nullptr) return;
        n = functions_.readTimeout(device_, buffer, sizeof buffer, HidapiBackend::kReadPollMs);
        // The error text is taken while the lock is still held, since it reads the handle.
        if (n < 0) error = Narrow(functions_.error(device_));
        if (stop_) return;
      }
      // Handlers run without the lock, so one may call Write without blocking on the handle.
      if (n > 0) {
        if (onReport_) onReport_(buffer, static_cast<std::size_t>(n));
        continue;
      }
      // A poll that times out loops back, giving waiting writers their turn.
      if (n == 0) continue;
      if (onError_) onError_(error);
      return;
    }
  }

  const HidapiFunctions& functions_;  // the backend's, which outlives its devices
  // Every call on device_ (read, write, error text, close) holds this lock.
  std::mutex handleMutex_;
  std::condition_variable readerTurn_;
  std::atomic<int> writersWaiting_{0};
  bool stop_ = false;  // under handleMutex_
  hid_device* device_;
  const std::size_t reportLength_;
  HidReportHandler onReport_;
  HidErrorHandler onError_;
  std::thread reader_;
};

}  // namespace

std::size_t HidrawOutputReportLength(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string node = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only a name starting with hidraw and holding no .. is joined into the sysfs path, e.g.
  // /dev/hidraw3 reads /sys/class/hidraw/hidraw3/device/report_descriptor; anything else keeps the
  // 64-byte default.
  if (node.rfind("hidraw", 0) != 0 || node.find("..") != std::string::npos) {
    return kDefaultHidReportLength;
  }
  std::ifstream in("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
  if (!in) return kDefaultHidReportLength;
  std::vector<uint8_t> descriptor;
  char c = 0;
  // At most 4096 bytes are read; a descriptor that does not parse also gives the default.
  while (descriptor.size() < kMaxDescriptorSize && in.get(c)) {
    descriptor.push_back(static_cast<uint8_t>(c));
  }
  const auto length = OutputReportLengthFromDescriptor(descriptor.data(), descriptor.size());
  return length.value_or(kDefaultHidReportLength);
}

// Each entry forwards straight to the hidapi call of the same purpose; outputReportLength goes to
// the sysfs reader above.
HidapiFunctions SystemHidapi() {
  HidapiFunctions f;
  f.init = [] { return hid_init(); };
  f.enumerate = [](unsigned short vendorId, unsigned short productId) {
    return hid_enumerate(vendorId, productId);
  };
  f.freeEnumeration = [](hid_device_info* list) { hid_free_enumeration(list); };
  f.openPath = [](const char* path) { return hid_open_path(path); };
  f.close = [](hid_device* device) { hid_close(device); };
  f.write = [](hid_device* device, const unsigned char* data, std::size_t length) {
    return hid_write(device, data, length);
  };
  f.readTimeout = [](hid_device* device, unsigned char* data, std::size_t length, int ms) {
    return hid_read_timeout(device, data, length, ms);
  };
  f.error = [](hid_device* device) { return hid_error(device); };
  f.outputReportLength = [](const std::string& path) { return HidrawOutputReportLength(path); };
  return f;
}

HidapiBackend::HidapiBackend(HidapiFunctions functions) : functions_(std::move(functions)) {
  functions_.init();
}

// hid_exit would pull the library out from under devices still open
// elsewhere; the little it holds lives as long as the program.
HidapiBackend::~HidapiBackend() = default;

std::vector<HidDeviceInfo> HidapiBackend::Enumerate(uint16_t vendorId, uint16_t productId) {
  std::vector<HidDeviceInfo> found;
  hid_device_info* list = functions_.enumerate(vendorId, productId);
  for (const hid_device_info* d = list; d != nullptr; d = d->next) {
    // Entries without a path are skipped, since Open could not use them; the list is freed once
    // copied.
    if (d->path == nullptr) continue;
    found.push_back(HidDeviceInfo{d->path, d->vendor_id, d->product_id});
  }
  functions_.freeEnumeration(list);
  return found;
}

std::unique_ptr<HidDevice> HidapiBackend::Open(const std::string& path,
                                               HidReportHandler onReport,
                                               HidErrorHandler onError) {
  // No HID device has reports this long; one that says so would have every
  // frame, keep-alives included, padded to that size.
  const std::size_t reportLength = functions_.outputReportLength(path);
  // The length is checked before openPath, so a refused device is never opened.
  if (reportLength == 0 || reportLength > kMaxHidReportLength) return nullptr;
  hid_device* device = functions_.openPath(path.c_str());
  if (device == nullptr) return nullptr;
  auto opened = std::make_unique<HidapiDevice>(functions_, device, reportLength,
                                               std::move(onReport), std::move(onError));
  if (!opened->Start()) return nullptr;  // the destructor closes the device
  return opened;
}

/*
 * Implements a HID backend whose single device passes output reports to a simulated processor and
 * returns its replies as input reports. Each open Device runs one thread that takes queued events
 * in arrival order. Output reports go to its SimStreamSession, injected data goes to the report
 * handler, and an unplug reports an error and ends delivery. The backend tracks the open device in
 * open_, refuses a second Open, and is told through Detach when Close runs.
 */
#include "tests/sim/fake_hid_backend.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <variant>

#include "device/hid_report.h"
#include "tests/sim/sim_stream_session.h"

// One open device: a thread that plays the processor (answers each output
// report through a stream session) and the read thread's role (hands each
// input report to the owner's handler).
class FakeHidBackend::Device : public HidDevice {
 public:
  // The session's write callback turns each write of the simulator into input reports. The thread
  // starts in the body, after every member it uses has been built.
  Device(FakeHidBackend& backend, std::size_t reportLength, HidReportHandler onReport,
         HidErrorHandler onError)
      : backend_(backend),
        reportLength_(reportLength),
        onReport_(std::move(onReport)),
        onError_(std::move(onError)),
        session_(backend.sim_, [this](const uint8_t* data, std::size_t size) {
          EmitInputReports(data, size);
          return true;
        }) {
    thread_ = std::thread([this] { Run(); });
  }
  ~Device() override { Close(); }

  bool Write(const uint8_t* frame, std::size_t length) override {
    const auto report = BuildHidOutputReport(frame, length, reportLength_);
    // A frame that BuildHidOutputReport rejects is neither queued nor recorded.
    if (!report) return false;
    {
      std::lock_guard lock(mutex_);
      if (unplugged_ || closed_) return false;
      events_.push_back(Event{Event::kOutput, *report});
    }
    changed_.notify_all();
    {
      // The device mutex is released before the backend mutex is taken. Unplug and
      // InjectInputReport on the backend take the two locks in the opposite order.
      std::lock_guard lock(backend_.mutex_);
      backend_.outputReports_.push_back(*report);
    }
    return true;
  }

  std::size_t OutputReportLength() const override { return reportLength_; }

  void Close() override {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    changed_.notify_all();
    // Close may run on the device thread itself, from a handler. Joining one's own thread throws,
    // so the join is skipped then.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    backend_.Detach(this);
  }

  void Unplug() {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(Event{Event::kUnplug, {}});
    }
    changed_.notify_all();
  }

  void Inject(const Bytes& data) {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(Event{Event::kInput, data});
    }
    changed_.notify_all();
  }

 private:
  struct Event {
    enum Kind { kOutput, kInput, kUnplug } kind;
    Bytes data;
  };

  void Run() {
    while (true) {
      Event event;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return closed_ || !events_.empty(); });
        // closed_ is tested before the queue, so events still queued at Close are dropped.
        if (closed_) return;
        event = std::move(events_.front());
        events_.pop_front();
      }
      switch (event.kind) {
        case Event::kOutput:
          // The processor sees the frame followed by the report's padding;
          // the padding is no frame and is skipped.
          session_.Feed(event.data.data() + 1, event.data.size() - 1);
          break;
        case Event::kInput:
          if (onReport_) onReport_(event.data.data(), event.data.size());
          break;
        case Event::kUnplug: {
          {
            std::lock_guard lock(mutex_);
            unplugged_ = true;
          }
          // The handler runs without the mutex held, so it may call Write, which then fails, or
          // Close, which ends the wait below.
          if (onError_) onError_("No such device");
          std::unique_lock lock(mutex_);
          changed_.wait(lock, [this] { return closed_; });  // no reports after the error
          return;
        }
      }
    }
  }

  // One input report per kInputReportLength bytes the processor writes.
  void EmitInputReports(const uint8_t* data, std::size_t size) {
    // For example, 70 bytes give one full 64-byte report and one of 6 bytes followed by 58 zeros;
    // 0 bytes give no report.
    for (std::size_t at = 0; at < size; at += kInputReportLength) {
      Bytes report(kInputReportLength, 0);
      const std::size_t n = std::min(kInputReportLength, size - at);
      std::copy(data + at, data + at + n, report.begin());
      if (onReport_) onReport_(report.data(), report.size());
    }
  }

  FakeHidBackend& backend_;
  const std::size_t reportLength_;
  HidReportHandler onReport_;
  HidErrorHandler onError_;
  SimStreamSession session_;
  // Guards events_, closed_ and unplugged_; changed_ wakes the thread whenever one of them
  // changes.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Event> events_;
  bool closed_ = false;
  bool unplugged_ = false;
  std::thread thread_;
};

FakeHidBackend::FakeHidBackend(SimulatedProcessor& sim) : sim_(sim) {}

FakeHidBackend::~FakeHidBackend() = default;

void FakeHidBackend::SetPresent(bool present) {
  std::lock_guard lock(mutex_);
  present_ = present;
}

void FakeHidBackend::SetOutputReportLength(std::size_t length) {
  std::lock_guard lock(mutex_);
  outputReportLength_ = length;
}

void FakeHidBackend::SetOpenFails(bool fails) {
  std::lock_guard lock(mutex_);
  openFails_ = fails;
}

void FakeHidBackend::Unplug() {
  std::lock_guard lock(mutex_);
  present_ = false;
  if (open_ != nullptr) open_->Unplug();
}

void FakeHidBackend::InjectInputReport(const Bytes& data) {
  std::lock_guard lock(mutex_);
  // Does nothing while no device is open.
  if (open_ != nullptr) open_->Inject(data);
}

std::vector<Bytes> FakeHidBackend::OutputReports() const {
  std::lock_guard lock(mutex_);
  return outputReports_;
}

bool FakeHidBackend::IsOpen() const {
  std::lock_guard lock(mutex_);
  return open_ != nullptr;
}

std::vector<HidDeviceInfo> FakeHidBackend::Enumerate(uint16_t vendorId, uint16_t productId) {
  std::lock_guard lock(mutex_);
  if (!present_ || vendorId != kProcessorVendorId || productId != kProcessorProductId) return {};
  return {HidDeviceInfo{kPath, kProcessorVendorId, kProcessorProductId}};
}

std::unique_ptr<HidDevice> FakeHidBackend::Open(const std::string& path,
                                                HidReportHandler onReport,
                                                HidErrorHandler onError) {
  std::lock_guard lock(mutex_);
  // Only one device may be open at a time. The report length is read here, so a later
  // SetOutputReportLength applies only to the next Open.
  if (path != kPath || !present_ || openFails_ || open_ != nullptr) return nullptr;
  auto device = std::make_unique<Device>(*this, outputReportLength_, std::move(onReport),
                                         std::move(onError));
  open_ = device.get();
  return device;
}

void FakeHidBackend::Detach(Device* device) {
  std::lock_guard lock(mutex_);
  // A device that is no longer the registered one leaves open_ untouched.
  if (open_ == device) open_ = nullptr;
}

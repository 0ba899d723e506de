#include "app/hid_controller.h"

#include <QMetaObject>

HidController::HidController(HidBackend* backend, QObject* parent)
    : QObject(parent), backend_(backend) {
  connect(&poll_, &IntervalTimer::fired, this, &HidController::Poll);
  if (backend_) poll_.start();
}

HidController::~HidController() { Release(); }

bool HidController::HasDevice() const {
  std::lock_guard lock(deviceMutex_);
  return device_ != nullptr;
}

void HidController::Enumerate() {
  if (!backend_ || HasDevice()) return;
  const auto devices = backend_->Enumerate(kProcessorVendorId, kProcessorProductId);
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const HidDeviceInfo& info = devices[i];
    if (info.vendorId != kProcessorVendorId || info.productId != kProcessorProductId) continue;
    if (Take(info, static_cast<int>(i))) {
      emit detected();
      return;
    }
  }
}

bool HidController::Take(const HidDeviceInfo& info, int index) {
  // The read thread calls these until the device is closed, and the device is
  // closed before this controller goes away, so `this` outlives them.
  const uint64_t generation = generation_;
  auto onReport = [this, generation](const uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QMetaObject::invokeMethod(
        this,
        [this, generation, bytes] {
          if (generation_ == generation) emit report(bytes);
        },
        Qt::QueuedConnection);
  };
  auto onError = [this, generation](const std::string& error) {
    const QString text = QString::fromStdString(error);
    QMetaObject::invokeMethod(
        this,
        [this, generation, text] {
          if (generation_ == generation) OnReadError(text);
        },
        Qt::QueuedConnection);
  };
  std::shared_ptr<HidDevice> device = backend_->Open(info.path, onReport, onError);
  if (!device) return false;
  std::lock_guard lock(deviceMutex_);
  device_ = std::move(device);
  path_ = info.path;
  index_ = index;
  return true;
}

void HidController::Release() {
  std::shared_ptr<HidDevice> device;
  {
    std::lock_guard lock(deviceMutex_);
    device = std::move(device_);
    ++generation_;
  }
  // Closing waits for the read thread, whose handlers only queue calls.
  if (device) device->Close();
}

void HidController::Reopen() {
  if (!HasDevice() || !backend_) return;
  const std::string path = path_;
  const int index = index_;
  Release();
  Take(HidDeviceInfo{path, kProcessorVendorId, kProcessorProductId}, index);
}

bool HidController::Write(const uint8_t* frame, std::size_t length) {
  std::shared_ptr<HidDevice> device;
  {
    std::lock_guard lock(deviceMutex_);
    device = device_;
  }
  // Outside the lock: a write can block on a stalled device, and the GUI
  // thread takes this lock every second (HasDevice). The device serialises
  // its own calls; one given back meanwhile refuses the write.
  return device && device->Write(frame, length);
}

std::size_t HidController::OutputReportLength() const {
  std::lock_guard lock(deviceMutex_);
  return device_ ? device_->OutputReportLength() : kDefaultHidReportLength;
}

bool HidController::StillPresent() const {
  if (!backend_) return false;
  for (const HidDeviceInfo& info : backend_->Enumerate(kProcessorVendorId, kProcessorProductId))
    if (info.path == path_) return true;
  return false;
}

void HidController::Poll() {
  if (!HasDevice()) {
    Enumerate();
    return;
  }
  if (!StillPresent()) {
    Release();
    emit unplugged();
  }
}

void HidController::OnReadError(const QString& text) {
  // Reading stops with the device's removal; that is an unplug, not an error
  // to show.
  if (!StillPresent()) {
    Release();
    emit unplugged();
    return;
  }
  emit readError(text);
}

// The main window's HID device controller: it finds the processor's USB HID
// device (vendor 0x0168, product 0x0821), takes it for exclusive use and
// notices when it goes away. The device is looked for again every second, so
// a plugged-in processor is found and a pulled one is noticed even while
// nothing is read from it; a failed read that comes with the device's
// disappearance counts as an unplug too.
//
// Input reports reach the GUI thread through queued calls; a report or an
// error of a device that has been given back meanwhile is dropped.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "controls/interval_timer.h"
#include "device/hid_device.h"

class HidController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPollIntervalMs = 1000;

  // A null backend: a controller that never finds a device.
  explicit HidController(HidBackend* backend, QObject* parent = nullptr);
  ~HidController() override;

  // Looks at the present devices: when none is held yet, takes the first one
  // that can be opened.
  void Enumerate();
  // Gives the held device back and takes it again (the connect scan does this
  // before every scan, so a device that stopped reading gets a fresh start).
  void Reopen();
  // Gives the device back.
  void Release();

  bool HasDevice() const;
  // Position in the enumeration at which the device was taken.
  int DeviceIndex() const { return index_; }

  // Any thread: one output report carrying `frame`. false without a device
  // or when the device refuses it.
  bool Write(const uint8_t* frame, std::size_t length);
  std::size_t OutputReportLength() const;

 signals:
  void detected();
  // The data of one input report (without the report ID).
  void report(const QByteArray& data);
  // The held device went away; it has been given back.
  void unplugged();
  // Reading failed while the device is still present.
  void readError(const QString& text);

 private:
  void Poll();
  bool StillPresent() const;
  bool Take(const HidDeviceInfo& info, int index);
  void OnReadError(const QString& text);

  HidBackend* backend_;
  // Guards the pointer only, never a call into the device. Shared, so that a
  // write from a worker keeps the device alive while it runs.
  mutable std::mutex deviceMutex_;
  std::shared_ptr<HidDevice> device_;
  std::string path_;
  int index_ = 0;
  // Bumped whenever a device is given back, so that its queued reports and
  // errors are recognised as stale.
  uint64_t generation_ = 0;
  IntervalTimer poll_{kPollIntervalMs};
};

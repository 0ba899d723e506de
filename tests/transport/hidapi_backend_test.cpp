// The hidapi backend with the library replaced by a table of fakes: no two
// calls on one handle may overlap (hidapi replaces the handle's error text in
// each, so a failing write during a read freed it twice), and a device that
// declares an absurd report length is refused.
#include <gtest/gtest.h>
#include <hidapi/hidapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "device/hid_report.h"
#include "device/hidapi_backend.h"

namespace {

using namespace std::chrono_literals;

// One fake handle: counts the calls in flight on it and notes any overlap.
struct FakeHandle {
  std::atomic<int> inFlight{0};
  std::atomic<bool> overlapped{false};
  std::atomic<int> reads{0};
  std::atomic<int> writes{0};
  std::atomic<bool> closed{false};

  struct Call {
    explicit Call(FakeHandle& h) : handle(h) {
      if (handle.inFlight.fetch_add(1) != 0) handle.overlapped = true;
    }
    ~Call() { handle.inFlight.fetch_sub(1); }
    FakeHandle& handle;
  };
};

hid_device* AsDevice(FakeHandle& handle) { return reinterpret_cast<hid_device*>(&handle); }
FakeHandle& AsHandle(hid_device* device) { return *reinterpret_cast<FakeHandle*>(device); }

// A device whose reads deliver a report now and then and whose writes fail,
// as a processor being unplugged mid-write does.
HidapiFunctions FailingWrites(FakeHandle& handle, std::size_t reportLength = 64) {
  HidapiFunctions f;
  f.init = [] { return 0; };
  f.enumerate = [](unsigned short, unsigned short) -> hid_device_info* { return nullptr; };
  f.freeEnumeration = [](hid_device_info*) {};
  f.openPath = [&handle](const char*) { return AsDevice(handle); };
  f.close = [](hid_device* device) {
    FakeHandle::Call call(AsHandle(device));
    AsHandle(device).closed = true;
  };
  f.write = [](hid_device* device, const unsigned char*, std::size_t) {
    FakeHandle::Call call(AsHandle(device));
    ++AsHandle(device).writes;
    std::this_thread::sleep_for(200us);
    return -1;
  };
  f.readTimeout = [](hid_device* device, unsigned char* data, std::size_t length, int ms) {
    FakeHandle::Call call(AsHandle(device));
    const int n = ++AsHandle(device).reads;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 2)));
    if (n % 3 != 0) return 0;
    const unsigned char report[] = {0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x03, 0x12};
    std::copy(report, report + std::min(length, sizeof report), data);
    return static_cast<int>(sizeof report);
  };
  f.error = [](hid_device* device) {
    FakeHandle::Call call(AsHandle(device));
    return L"write failed";
  };
  f.outputReportLength = [reportLength](const std::string&) { return reportLength; };
  return f;
}

TEST(HidapiDevice, NoTwoCallsOnOneHandleOverlapWhileWritesFailDuringReads) {
  FakeHandle handle;
  HidapiBackend backend(FailingWrites(handle));
  std::atomic<int> reports{0};
  auto device = backend.Open("fake", [&](const uint8_t*, std::size_t) { ++reports; }, nullptr);
  ASSERT_NE(device, nullptr);
  const uint8_t frame[] = {0x10, 0x02, 0x00, 0x01, 0x01, 0x01, 0x10, 0x03, 0x13};
  // Two writers, as the USB worker and a keep-alive path would be, against
  // the read thread.
  std::vector<std::thread> writers;
  std::atomic<int> refused{0};
  for (int t = 0; t < 2; ++t) {
    writers.emplace_back([&] {
      for (int i = 0; i < 150; ++i) refused += device->Write(frame, sizeof frame) ? 0 : 1;
    });
  }
  for (std::thread& w : writers) w.join();
  // The reader is never shut out for good. On a loaded machine the writers
  // may take every turn while they run, so it is given a moment afterwards.
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  while (reports.load() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  device->Close();
  EXPECT_FALSE(handle.overlapped.load());
  EXPECT_EQ(refused.load(), 300);
  EXPECT_EQ(handle.writes.load(), 300);
  EXPECT_GT(reports.load(), 0);
  EXPECT_TRUE(handle.closed.load());
  // A closed device writes nothing.
  EXPECT_FALSE(device->Write(frame, sizeof frame));
  EXPECT_EQ(handle.writes.load(), 300);
}

TEST(HidapiDevice, OutputReportLengthBeyondAnyHidDeviceIsRefused) {
  struct Case {
    const char* name;
    std::size_t declared;
    bool opens;
  };
  for (const Case& c : {Case{"the processor's 64 bytes", 64, true},
                        Case{"the largest taken", kMaxHidReportLength, true},
                        Case{"one byte more", kMaxHidReportLength + 1, false},
                        Case{"512 MiB from a 12-byte descriptor", std::size_t{512} << 20, false},
                        Case{"zero", 0, false}}) {
    SCOPED_TRACE(c.name);
    FakeHandle handle;
    HidapiBackend backend(FailingWrites(handle, c.declared));
    auto device = backend.Open("fake", nullptr, nullptr);
    EXPECT_EQ(device != nullptr, c.opens);
    if (device) {
      EXPECT_EQ(device->OutputReportLength(), c.declared);
      device->Close();
    }
  }
  // The descriptor that declares it: report size 0xFFFF bits, count 0xFFFF.
  const uint8_t descriptor[] = {0x76, 0xFF, 0xFF, 0x96, 0xFF, 0xFF, 0x91, 0x02, 0x75, 0x08, 0xC0, 0x00};
  const auto declared = OutputReportLengthFromDescriptor(descriptor, sizeof descriptor);
  ASSERT_TRUE(declared.has_value());
  EXPECT_GT(*declared, kMaxHidReportLength);
  // And a report that long is never built.
  const uint8_t frame[9] = {};
  EXPECT_FALSE(BuildHidOutputReport(frame, sizeof frame, *declared).has_value());
  EXPECT_TRUE(BuildHidOutputReport(frame, sizeof frame, kMaxHidReportLength).has_value());
}

}  // namespace

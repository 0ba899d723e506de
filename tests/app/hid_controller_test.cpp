// The main window's HID controller over the fake backend: finding the
// processor, noticing it go and come back, and writing reports.
#include "app/hid_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "model_config.h"
#include "qt_test_app.h"
#include "tests/sim/fake_hid_backend.h"
#include "tests/sim/simulated_processor.h"

namespace {

// Counts the emissions of one signal.
struct Count {
  int count = 0;
  // The lambda writes through this and is connected without a context object, so it stays
  // connected as long as hid lives; each Count must therefore stay the object it was built as and
  // not be copied.
  template <typename Signal>
  Count(HidController& hid, Signal signal) {
    QObject::connect(&hid, signal, [this] { ++count; });
  }
};

// Members are built in declaration order: the application first, then the simulated processor,
// then the backend that holds a reference to it, so reordering them would hand the backend an
// unbuilt processor.
class HidControl : public ::testing::Test {
 protected:
  QApplication& app = testApp();
  // The processor simulates the model of this build, looked up by its name.
  SimulatedProcessor sim{*SimModel::FromName(model::kBuildName)};
  FakeHidBackend backend{sim};
};

TEST_F(HidControl, TakesThePresentDeviceOnce) {
  HidController hid(&backend);
  Count detected(hid, &HidController::detected);
  hid.Enumerate();
  EXPECT_TRUE(hid.HasDevice());
  EXPECT_TRUE(backend.IsOpen());
  // The second Enumerate finds the device already held, so neither the open nor the detected
  // signal repeats.
  hid.Enumerate();  // already held: nothing more
  EXPECT_EQ(detected.count, 1);
}

TEST_F(HidControl, NoticesAGoneDeviceByPollingAndAReturningOneToo) {
  HidController hid(&backend);
  Count unplugged(hid, &HidController::unplugged);
  Count detected(hid, &HidController::detected);
  hid.Enumerate();
  ASSERT_TRUE(hid.HasDevice());
  backend.SetPresent(false);  // gone from the list without a read error
  // With no read error, only the controller's own polling can see the device gone, so the test
  // serves events for up to ten seconds.
  ASSERT_TRUE(waitUntil([&] { return unplugged.count == 1; }, 10000));
  EXPECT_FALSE(hid.HasDevice());
  EXPECT_FALSE(backend.IsOpen());
  backend.SetPresent(true);
  // The first detection already counted once, so two means it found the device again after it came
  // back.
  ASSERT_TRUE(waitUntil([&] { return detected.count == 2; }, 10000));
  EXPECT_TRUE(hid.HasDevice());
}

TEST_F(HidControl, AReadErrorOfAPulledDeviceIsAnUnplugNotAnError) {
  HidController hid(&backend);
  Count unplugged(hid, &HidController::unplugged);
  Count errors(hid, &HidController::readError);
  hid.Enumerate();
  // Unplug makes the open device's read fail; the controller must report that as unplugged and
  // emit no readError.
  backend.Unplug();
  ASSERT_TRUE(waitUntil([&] { return unplugged.count == 1; }, 10000));
  EXPECT_EQ(errors.count, 0);
  const uint8_t frame[] = {0x10, 0x02, 0x00, 0x01, 0x01, 0x12, 0x10, 0x03, 0x00};
  // After the unplug no device is held, so Write returns false.
  EXPECT_FALSE(hid.Write(frame, sizeof frame));
}

TEST_F(HidControl, WritesOneReportPerFrameAndHandsInputReportsOn) {
  HidController hid(&backend);
  Count reports(hid, &HidController::report);
  hid.Enumerate();
  const Bytes frame = LCmd::Encode(CM_MCS_CMD(1, CMD_HELLO), 1);
  ASSERT_TRUE(hid.Write(frame.data(), frame.size()));
  const std::vector<Bytes> written = backend.OutputReports();
  ASSERT_EQ(written.size(), 1u);
  // Each output report starts with report number 0, and the frame follows from byte 1; for
  // example, a frame of n bytes fills bytes 1 to n of the report.
  EXPECT_EQ(written[0][0], 0);
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), written[0].begin() + 1));
  // The simulated processor answers the hello, and its reply comes back through the report signal.
  ASSERT_TRUE(waitUntil([&] { return reports.count >= 1; }, 10000));  // the hello reply
  hid.Release();
  EXPECT_FALSE(backend.IsOpen());
}

}  // namespace

namespace {

// A device whose writes hang until released, as a stalled USB transfer does.
class StallingBackend : public HidBackend {
 public:
  class Device : public HidDevice {
   public:
    explicit Device(StallingBackend& backend) : backend_(backend) {}
    // Marks the write as started and notifies, then waits until the test sets released or 5 s
    // pass; wait_for gives up the mutex while waiting, so the test thread can lock it meanwhile.
    bool Write(const uint8_t*, std::size_t) override {
      std::unique_lock lock(backend_.mutex);
      backend_.writing = true;
      backend_.changed.notify_all();
      backend_.changed.wait_for(lock, std::chrono::seconds(5), [this] { return backend_.released; });
      backend_.writing = false;
      return true;
    }
    std::size_t OutputReportLength() const override { return kDefaultHidReportLength; }
    void Close() override {}

   private:
    StallingBackend& backend_;
  };

  // Offers one device for whatever IDs are asked for, so Enumerate always finds something to open.
  std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override {
    return {HidDeviceInfo{"stalling", vendorId, productId}};
  }
  // The report and error handlers are dropped, so this device never reports input or errors.
  std::unique_ptr<HidDevice> Open(const std::string&, HidReportHandler, HidErrorHandler) override {
    return std::make_unique<Device>(*this);
  }

  std::mutex mutex;
  std::condition_variable changed;
  bool writing = false;
  bool released = false;
};

// The GUI thread polls HasDevice every second; a worker's write that hangs
// must not hang it too.
TEST(HidControlStalled, HasDeviceDoesNotWaitForAStalledWrite) {
  testApp();
  StallingBackend backend;
  HidController hid(&backend);
  hid.Enumerate();
  ASSERT_TRUE(hid.HasDevice());
  const uint8_t frame[9] = {0x10, 0x02};
  std::thread worker([&] { hid.Write(frame, sizeof frame); });
  {
    std::unique_lock lock(backend.mutex);
    // Waits until the worker is inside Write, so the HasDevice call that follows runs while the
    // write is stuck.
    ASSERT_TRUE(backend.changed.wait_for(lock, std::chrono::seconds(5), [&] { return backend.writing; }));
  }
  // Were HasDevice to wait on a lock held for the whole of Write, this call would block until the
  // 5 s timeout and stillWriting below would read false.
  EXPECT_TRUE(hid.HasDevice());
  EXPECT_EQ(hid.OutputReportLength(), kDefaultHidReportLength);
  bool stillWriting = false;
  {
    std::lock_guard lock(backend.mutex);
    // Reading writing and setting released under one lock means the write cannot end between the
    // two steps.
    stillWriting = backend.writing;  // HasDevice answered before the write ended
    backend.released = true;
  }
  // Notified after the lock is dropped, so the woken write can take the mutex at once.
  backend.changed.notify_all();
  // Joined before hid and backend go out of scope, since the worker uses both.
  worker.join();
  EXPECT_TRUE(stillWriting);
  hid.Release();
}

}  // namespace

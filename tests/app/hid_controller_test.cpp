// The main window's HID controller over the fake backend: finding the
// processor, noticing it go and come back, and writing reports.
#include "app/hid_controller.h"

#include <gtest/gtest.h>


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
  template <typename Signal>
  Count(HidController& hid, Signal signal) {
    QObject::connect(&hid, signal, [this] { ++count; });
  }
};

class HidControl : public ::testing::Test {
 protected:
  QApplication& app = testApp();
  SimulatedProcessor sim{*SimModel::FromName(model::kBuildName)};
  FakeHidBackend backend{sim};
};

TEST_F(HidControl, TakesThePresentDeviceOnce) {
  HidController hid(&backend);
  Count detected(hid, &HidController::detected);
  hid.Enumerate();
  EXPECT_TRUE(hid.HasDevice());
  EXPECT_TRUE(backend.IsOpen());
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
  ASSERT_TRUE(waitUntil([&] { return unplugged.count == 1; }, 10000));
  EXPECT_FALSE(hid.HasDevice());
  EXPECT_FALSE(backend.IsOpen());
  backend.SetPresent(true);
  ASSERT_TRUE(waitUntil([&] { return detected.count == 2; }, 10000));
  EXPECT_TRUE(hid.HasDevice());
}

TEST_F(HidControl, AReadErrorOfAPulledDeviceIsAnUnplugNotAnError) {
  HidController hid(&backend);
  Count unplugged(hid, &HidController::unplugged);
  Count errors(hid, &HidController::readError);
  hid.Enumerate();
  backend.Unplug();
  ASSERT_TRUE(waitUntil([&] { return unplugged.count == 1; }, 10000));
  EXPECT_EQ(errors.count, 0);
  const uint8_t frame[] = {0x10, 0x02, 0x00, 0x01, 0x01, 0x12, 0x10, 0x03, 0x00};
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
  EXPECT_EQ(written[0][0], 0);
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), written[0].begin() + 1));
  ASSERT_TRUE(waitUntil([&] { return reports.count >= 1; }, 10000));  // the hello reply
  hid.Release();
  EXPECT_FALSE(backend.IsOpen());
}

}  // namespace

// The USB transport over the fake HID device: what reaches the device as
// output reports, and input reports that carry no frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/hid_report.h"
#include "device/usb_transport.h"
#include "model_config.h"
#include "tests/sim/fake_hid_backend.h"
#include "tests/sim/sim_image.h"
#include "tests/transport/transport_rig.h"

namespace {

// The device id passed to every record built in these tests.
constexpr uint8_t kId = 1;

TEST(UsbLink, EveryFrameLeavesAsReportIdZeroAndThePaddedFrame) {
  TransportRig rig(LinkKind::kUsb);
  std::string error;
  ASSERT_TRUE(rig.Open(&error)) << error;
  ASSERT_TRUE(rig.Send(CM_MCS_CMD(kId, CMD_HELLO)));
  ASSERT_TRUE(rig.Send(CM_MCS_GAIN(kId, 0, 300)));
  // Two frames back means the simulator answered both requests.
  ASSERT_TRUE(rig.owner.PumpUntil([&] { return rig.owner.FrameCount() == 2; }));
  const std::vector<Bytes> reports = rig.Hid()->OutputReports();
  ASSERT_EQ(reports.size(), 2u);
  const Bytes gain = LCmd::Encode(CM_MCS_GAIN(kId, 0, 300), 1);
  // The one byte beyond the report length is the leading report id.
  ASSERT_EQ(reports[1].size(), 1 + kDefaultHidReportLength);
  EXPECT_EQ(reports[1][0], 0);
  EXPECT_EQ(Bytes(reports[1].begin() + 1, reports[1].begin() + 1 + gain.size()), gain);
  EXPECT_TRUE(std::all_of(reports[1].begin() + 1 + gain.size(), reports[1].end(),
                          [](uint8_t b) { return b == 0; }));
  // The gain frame reached the simulated processor: channel 0's gain word in its image now reads
  // 300.
  EXPECT_EQ(SimGetWord(rig.sim.Image(), rig.sim.Model().Gain(0)), 300);
}

TEST(UsbLink, AFrameLongerThanTheDevicesReportIsRefused) {
  SimulatedProcessor sim(*SimModel::FromName(model::kBuildName));
  FakeHidBackend backend(sim);
  // The transport is wired by hand here so the device can report 32-byte output reports instead of
  // the default length.
  backend.SetOutputReportLength(32);
  // Null callbacks: this test never reads input reports or errors.
  auto device = backend.Open(FakeHidBackend::kPath, nullptr, nullptr);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->OutputReportLength(), 32u);
  TestOwner owner;
  LUsbProc transport(owner);
  // Closes the transport if an assertion returns early.
  CloseOnExit closeTransport(transport);
  transport.SetReportLength(device->OutputReportLength());
  ASSERT_TRUE(transport.Open());
  // A channel name (17 bytes) fits; a preset name with 24 characters of
  // payload too many does not, and is not cut to fit either.
  EXPECT_TRUE(transport.SendCmd(LCmd::Encode(CM_MCS_CHANNEL_NAME(kId, 0, "Left"), 1), 1));
  Bytes big = LCmd::Encode(CM_MCS_PRESETNAME(kId, "Preset name 01"), 1);
  big.insert(big.begin() + 6, 10, 'x');
  // Byte 4 is rewritten as the total minus 8 bytes, so the length field still matches the frame:
  // 33 - 8 = 25.
  big[4] = static_cast<uint8_t>(big.size() - 8);
  ASSERT_EQ(big.size(), 33u);
  // The frame is one byte over the 32-byte report. Both the transport and the device itself refuse
  // it.
  EXPECT_FALSE(transport.SendCmd(big, 1));
  EXPECT_FALSE(device->Write(big.data(), big.size()));
  transport.Close();
  device->Close();
}

TEST(UsbLink, ReportsWithoutAFrameAreDroppedAndTheLinkGoesOn) {
  TransportRig rig(LinkKind::kUsb);
  std::string error;
  ASSERT_TRUE(rig.Open(&error)) << error;
  // Noise first: a short report, a length 0, a length beyond the report.
  rig.Hid()->InjectInputReport({0x10, 0x02});
  // A whole frame shape whose length byte (index 4) is 0.
  rig.Hid()->InjectInputReport({0x10, 0x02, 0x01, 0x01, 0x00, 0x01, 0x10, 0x03, 0x13});
  Bytes beyond(64, 0);
  beyond[0] = 0x10;
  beyond[1] = 0x02;
  beyond[4] = 60;
  rig.Hid()->InjectInputReport(beyond);
  ASSERT_TRUE(rig.Send(CM_MCS_CMD(kId, CMD_IDENTIFY)));
  ASSERT_TRUE(rig.owner.PumpUntil([&] { return rig.owner.FrameCount() == 1; }));
  EXPECT_EQ(LCmd(rig.owner.Frames()[0]).GetCode(), CMD_IDENTIFY);
  // One frame and one request: none of the three noise reports became a frame, and the link still
  // carried IDENTIFY.
  EXPECT_EQ(rig.sim.RequestCount(), 1u);
}

TEST(UsbLink, UnpluggedDeviceReportsItsErrorOnceAndTakesNoMoreWrites) {
  SimulatedProcessor sim(*SimModel::FromName(model::kBuildName));
  FakeHidBackend backend(sim);
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> errors;
  // The error callback runs on another thread, hence the mutex and the condition variable.
  auto device = backend.Open(FakeHidBackend::kPath, nullptr, [&](const std::string& text) {
    std::lock_guard lock(mutex);
    errors.push_back(text);
    changed.notify_all();
  });
  ASSERT_NE(device, nullptr);
  // A second Open on the same path fails while the first device is open.
  EXPECT_EQ(backend.Open(FakeHidBackend::kPath, nullptr, nullptr), nullptr);  // in use
  backend.Unplug();
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return !errors.empty(); }));
  }
  const Bytes hello = LCmd::Encode(CM_MCS_CMD(kId, CMD_HELLO), 1);
  EXPECT_FALSE(device->Write(hello.data(), hello.size()));
  EXPECT_TRUE(backend.Enumerate(kProcessorVendorId, kProcessorProductId).empty());
  device->Close();
  // Still one error after Close: the unplug reported it once, and the failed write and the close
  // added none.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(backend.IsOpen());
}

}  // namespace

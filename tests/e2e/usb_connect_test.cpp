// The USB link through the fake HID backend: connecting, reading and a
// pulled cable.
#include <QLabel>

#include "app/hid_controller.h"
#include "device/command_codes.h"
#include "editor_rig.h"
#include "tests/sim/fake_hid_backend.h"

namespace {

// A USB device and a serial port are both offered; the USB one is tried first and wins, so the
// serial simulator never sees a HELLO.
TEST(UsbConnection, ConnectsFirstReadsEverythingAndNoticesTheUnplug) {
  SimulatedProcessor sim(ThisModel());
  sim.FillPresets(3);
  sim.SetCurrentPreset(2);
  sim.SetImage(sim.Preset(2));
  FakeHidBackend hid(sim);
  SimOverPty other;  // a serial candidate after the USB one
  ASSERT_TRUE(other.Start());
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  // The HID backend and serial port list are set before Start, so the first scan finds them.
  rig.hidBackend = &hid;
  rig.serialPorts = {other.server.SlavePath()};
  rig.Start();
  EXPECT_EQ(rig.main->StatusLabel()->text(), "Detect HID");

  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::Usb);
  EXPECT_EQ(rig.main->LinkPortLabel()->text(), "Connected Port => USB");
  EXPECT_EQ(rig.ModelProgram(), Program(sim.Image()));
  // One program page read per page, kStateLastPage + 1 in all, fills the whole model.
  EXPECT_EQ(CountCode(sim, CMD_READ_PROGRAM_PAGE), std::size_t(model::kStateLastPage + 1));
  EXPECT_EQ(CountCode(other.sim, CMD_HELLO), 0u);
  // Every request went out as one output report: report ID 0, then the frame.
  for (const Bytes& report : hid.OutputReports()) {
    // Each report is at least 10 bytes; byte 0 is the report ID and byte 1 the first byte of the
    // frame.
    ASSERT_GE(report.size(), 10u);
    EXPECT_EQ(report[0], 0);
    EXPECT_EQ(report[1], 0x10);
  }
  // Two level requests show the level polling runs over USB.
  EXPECT_TRUE(waitUntil([&] { return CountCode(sim, CMD_GET_LEVELS) >= 2; }, kLongWaitMs));

  // After the unplug the link is dropped and the scan reports Link Broken.
  hid.Unplug();
  ASSERT_TRUE(rig.WaitScanOver());
  EXPECT_EQ(rig.main->ConnectDialog().scanLabel()->text(), "Link Broken");
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::None);
  EXPECT_FALSE(rig.main->Hid().HasDevice());
  EXPECT_FALSE(rig.main->IsConnected());
}

// When the HID device cannot be opened it is never counted as a first candidate (FirstCount 0),
// and the serial port is used instead.
TEST(UsbConnection, ADeviceThatCannotBeOpenedIsNoCandidate) {
  SimulatedProcessor sim(ThisModel());
  FakeHidBackend hid(sim);
  hid.SetOpenFails(true);
  SimOverPty serial;
  ASSERT_TRUE(serial.Start());
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.hidBackend = &hid;
  rig.serialPorts = {serial.server.SlavePath()};
  rig.Start();
  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::Serial);
  EXPECT_EQ(rig.main->ConnectDialog().FirstCount(), 0);
}

}  // namespace

// The connect dialog's scan over its candidates, against a host that records
// what the dialog asks of the main window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/fm_network.h"
#include "app/language_table.h"
#include "app/link_endpoints.h"
#include <QProgressBar>
#include "qt_test_app.h"

namespace {

// Logs each request the dialog makes in order. A serial attempt is logged with the port set just
// before it, so tests see which port was tried.
struct RecordingConnectHost : ConnectDialogHost {
  LanguageTable table;
  std::vector<std::string> ports;
  bool hid = false;
  uint32_t address = 0;
  std::vector<std::string> calls;
  std::string comPort;

  // Labels come from the real language table, so the tests compare them against the English texts.
  QString connectText(const char* key) const override { return table.GetLanguageText(key); }
  std::vector<std::string> serialPortList() override { return ports; }
  bool hidDevicePresent() const override { return hid; }
  uint32_t deviceAddressWord() const override { return address; }
  void rescanHid() override { calls.push_back("rescanHid"); }
  void activateClientSocket() override { calls.push_back("socket"); }
  void setComPortName(const std::string& port) override { comPort = port; }
  void connectUsb() override { calls.push_back("usb"); }
  void connectNet() override { calls.push_back("net"); }
  void connectCom() override { calls.push_back("com " + comPort); }
  void disconnectLink() override { calls.push_back("disconnect"); }
  void openNetworkSetup() override { calls.push_back("setup"); }
  void workOffline() override { calls.push_back("offline"); }
  void closeProgress() override { calls.push_back("closeProgress"); }

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

class ConnectDialog : public ::testing::Test {
 protected:
  // Waits until the dialog has tried `call`; the failure of each attempt is
  // reported at once, as a transport that cannot be opened does.
  bool WaitFor(const std::string& call) {
    // Polls for up to 5000 ms and returns false if `call` never appears.
    return waitUntil([&] { return host.Count(call) > 0; }, 5000);
  }
  QApplication& app = testApp();
  RecordingConnectHost host;
  TfmNetwork dialog{host};
};

TEST_F(ConnectDialog, UsbFirstThenSerialPortsInTheirOrder) {
  host.hid = true;
  // A network address is set, yet with a USB device present only USB and the two ports make up the
  // three candidates, and USB is tried first.
  host.address = *ParseIpv4("192.168.1.100");  // USB wins over the network
  host.ports = {"/dev/ttyS1", "/dev/ttyUSB4"};
  dialog.showDialog();
  dialog.btnOKClick();
  EXPECT_EQ(host.calls.front(), "rescanHid");
  EXPECT_EQ(dialog.FirstCount(), 1);
  // The counter shows candidate 1 of 3.
  EXPECT_EQ(dialog.deviceIdLabel()->text(), "1/3");
  EXPECT_EQ(dialog.scanLabel()->text(), "Scan USB");
  EXPECT_FALSE(dialog.okButton()->isEnabled());

  ASSERT_TRUE(WaitFor("usb"));
  // SetFound(0) reports the current candidate absent, and the scan moves on to the next one.
  dialog.SetFound(0);
  ASSERT_TRUE(WaitFor("com /dev/ttyS1"));
  EXPECT_EQ(dialog.deviceIdLabel()->text(), "2/3");
  EXPECT_EQ(dialog.scanLabel()->text(), "Scaning/dev/ttyS1 ......");
  EXPECT_EQ(dialog.comList()->currentText(), "/dev/ttyS1");
  dialog.SetFound(0);
  ASSERT_TRUE(WaitFor("com /dev/ttyUSB4"));
  EXPECT_EQ(dialog.deviceIdLabel()->text(), "3/3");
  // The network was never a candidate here, so the socket is never activated.
  EXPECT_EQ(host.Count("socket"), 0);
  dialog.SetFound(0);

  // Nothing left: the scan is over and the buttons come back.
  ASSERT_TRUE(waitUntil([&] { return dialog.okButton()->isEnabled(); }, 5000));
  EXPECT_EQ(dialog.scanLabel()->text(), "No Device found.");
  EXPECT_EQ(dialog.deviceIdLabel()->text(), "");
  // The bar ends at the number of candidates tried.
  EXPECT_EQ(dialog.scanBar()->value(), 3);
  EXPECT_FALSE(dialog.isWatchdogRunning());
}

TEST_F(ConnectDialog, NetworkFirstWhenNoUsbDevice) {
  host.address = *ParseIpv4("127.0.0.1");
  host.ports = {"/dev/ttyS0"};
  dialog.showDialog();
  dialog.btnOKClick();
  EXPECT_EQ(dialog.scanLabel()->text(), "Scan Ethernet");
  // The socket is activated at the click, before the network attempt itself.
  EXPECT_EQ(host.Count("socket"), 1);  // the socket starts connecting at once
  ASSERT_TRUE(WaitFor("net"));
  // The watchdog runs while the network attempt is outstanding.
  EXPECT_TRUE(dialog.isWatchdogRunning());
}

// With no USB device, a zero address and no ports, there is nothing to try.
TEST_F(ConnectDialog, NothingToTryShowsNoDevice) {
  dialog.showDialog();
  dialog.btnOKClick();
  EXPECT_EQ(dialog.scanLabel()->text(), "No Device found.");
  ASSERT_TRUE(waitUntil([&] { return dialog.okButton()->isEnabled(); }, 5000));
  EXPECT_EQ(host.Count("usb") + host.Count("net"), 0);
}

TEST_F(ConnectDialog, FoundClosesTheDialogAndStopsTheWatchdog) {
  host.ports = {"/dev/ttyS0"};
  dialog.showDialog();
  dialog.btnOKClick();
  ASSERT_TRUE(WaitFor("com /dev/ttyS0"));
  // A found device stops the watchdog and closes the dialog, and the link stays connected.
  dialog.SetFound(1);
  EXPECT_FALSE(dialog.isWatchdogRunning());
  ASSERT_TRUE(waitUntil([&] { return !dialog.isVisible(); }, 5000));
  EXPECT_EQ(host.Count("disconnect"), 0);
}

TEST_F(ConnectDialog, ScanFailedStopsTheScanAndShowsLinkBroken) {
  host.ports = {"/dev/ttyS0", "/dev/ttyS1"};
  dialog.showDialog();
  dialog.btnOKClick();
  ASSERT_TRUE(WaitFor("com /dev/ttyS0"));
  // ScanFailed closes the progress once and ends the scan, so the second port is still untried 300
  // ms later.
  dialog.ScanFailed();
  EXPECT_FALSE(dialog.isWatchdogRunning());
  EXPECT_EQ(host.Count("closeProgress"), 1);
  ASSERT_TRUE(waitUntil([&] { return dialog.okButton()->isEnabled(); }, 5000));
  EXPECT_EQ(dialog.scanLabel()->text(), "Link Broken");
  serveEvents(300);
  EXPECT_EQ(host.Count("com /dev/ttyS1"), 0);
}

TEST_F(ConnectDialog, HiddenDialogNeverScansOn) {
  host.ports = {"/dev/ttyS0", "/dev/ttyS1"};
  dialog.showDialog();
  dialog.btnOKClick();
  ASSERT_TRUE(WaitFor("com /dev/ttyS0"));
  // Hiding the dialog stops the watchdog. A later failure report then disconnects instead of
  // moving to the next port.
  dialog.hide();
  EXPECT_FALSE(dialog.isWatchdogRunning());
  dialog.SetFound(0);  // a late failure of the candidate being tried
  ASSERT_TRUE(WaitFor("disconnect"));
  serveEvents(300);
  EXPECT_EQ(host.Count("com /dev/ttyS1"), 0);
}

TEST_F(ConnectDialog, DemoWorksOfflineAndSetOpensNetworkSetup) {
  dialog.showDialog();
  dialog.btnOKClick();
  ASSERT_TRUE(waitUntil([&] { return dialog.okButton()->isEnabled(); }, 5000));
  // Once the scan is over, Set opens the network setup and Demo goes offline and closes the
  // dialog.
  dialog.setButton()->click();
  EXPECT_EQ(host.Count("setup"), 1);
  dialog.demoButton()->click();
  EXPECT_EQ(host.Count("offline"), 1);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace

// The network-setup dialog used from the main window: opened from the
// connect dialog or the Setting menu, its address and ID reach the main
// window, the link-port label and the requests that follow.
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QWindow>
#include <functional>

#include "app/main_menu.h"
#include "editor_rig.h"

namespace {

void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  edit->insert(text);
}

TEST(NetworkSetupDialog, SetFromTheConnectDialogStoresTheAddressWordAndItsText) {
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.Start();
  ASSERT_TRUE(rig.WaitScanOver());
  TfmNetworkSetup& setup = rig.main->NetworkSetup();

  rig.main->ConnectDialog().setButton()->click();
  ASSERT_TRUE(setup.isVisible());
  EXPECT_EQ(setup.windowTitle(), "Setting IP");
  const char* octets[] = {"10", "0", "0", "7"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(setup.octetEdit(i)->isEnabled());
    Type(setup.octetEdit(i), octets[i]);
  }
  setup.setButton()->click();
  EXPECT_FALSE(setup.isVisible());
  // The first octet is the lowest byte; the text keeps the typed order.
  EXPECT_EQ(rig.main->GetDeviceIp(), 0x0700000Au);
  EXPECT_EQ(setup.GetIpString(), "10.0.0.7");
  EXPECT_EQ(rig.main->IdNumberLabel()->text(), "ID : 1");

  // Opened again from the menu, it shows the address in use.
  rig.main->Menu().Item("NetworkSetup")->trigger();
  ASSERT_TRUE(setup.isVisible());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(setup.octetEdit(i)->text(), octets[i]);
  setup.exitButton()->click();
}

// The connect dialog stays on top of other windows; a setup dialog opened
// from it without its stacking would open underneath it, and the program
// would seem frozen. Each opener in turn, so a hint taken from the connect
// dialog does not stay when the menu opens the dialog next.
TEST(NetworkSetupDialog, OpensAboveTheWindowItWasOpenedFrom) {
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.Start();
  ASSERT_TRUE(rig.WaitScanOver());
  TfmNetworkSetup& setup = rig.main->NetworkSetup();
  TfmNetwork& connect = rig.main->ConnectDialog();
  ASSERT_TRUE(connect.isVisible());
  ASSERT_TRUE(connect.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  struct Case {
    const char* opener;
    std::function<void()> open;
    QWidget* below;
    bool staysOnTop;
  };
  const Case cases[] = {
      {"connect dialog", [&] { connect.setButton()->click(); }, &connect, true},
      {"menu", [&] { rig.main->Menu().Item("NetworkSetup")->trigger(); }, rig.main.get(), false},
      {"connect dialog again", [&] { connect.setButton()->click(); }, &connect, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    c.open();
    ASSERT_TRUE(setup.isVisible());
    ASSERT_NE(setup.windowHandle(), nullptr);
    EXPECT_EQ(setup.windowHandle()->transientParent(), c.below->windowHandle());
    EXPECT_EQ(setup.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.staysOnTop);
    EXPECT_TRUE(setup.isModal());
    setup.exitButton()->click();
    EXPECT_FALSE(setup.isVisible());
  }
}

TEST(NetworkSetupDialog, AnIdSetOfflineReachesTheMainWindowAndEveryLaterRequest) {
  SimOverPty processor;
  ASSERT_TRUE(processor.Start());
  processor.sim.SetDeviceId(7);
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.Start();  // no port to try yet
  ASSERT_TRUE(rig.WaitScanOver());

  TfmNetworkSetup& setup = rig.main->NetworkSetup();
  rig.main->ConnectDialog().setButton()->click();
  ASSERT_TRUE(setup.isVisible());
  Type(setup.idEdit(), "7");
  setup.setButton()->click();
  EXPECT_EQ(rig.main->IdNumberLabel()->text(), "ID : 7");
  EXPECT_EQ(rig.main->GetDeviceId(), 7);

  rig.serialPorts = {processor.server.SlavePath()};
  rig.main->ConnectDialog().okButton()->click();
  ASSERT_TRUE(rig.WaitOnline());
  const std::vector<SimRequest> requests = processor.sim.Requests();
  ASSERT_FALSE(requests.empty());
  for (const SimRequest& request : requests) EXPECT_EQ(request.deviceId, 7) << int(request.code);
}

TEST(NetworkSetupDialog, WhileOnlineNothingCanBeChangedAndSetKeepsTheAddress) {
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnTcp(processor));
  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.main->LinkPortLabel()->text(), "Connected Port => IP : 127.0.0.1");
  const uint32_t address = rig.main->GetDeviceIp();

  TfmNetworkSetup& setup = rig.main->NetworkSetup();
  rig.main->Menu().Item("NetworkSetup")->trigger();
  ASSERT_TRUE(setup.isVisible());
  EXPECT_FALSE(setup.addressGroup()->isEnabled());
  for (QLineEdit* edit : {setup.octetEdit(0), setup.octetEdit(3), setup.idEdit()}) {
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), QColor(192, 192, 192));
  }
  EXPECT_EQ(setup.octetEdit(0)->text(), "127");
  setup.setButton()->click();
  EXPECT_FALSE(setup.isVisible());
  EXPECT_EQ(rig.main->GetDeviceIp(), address);
  EXPECT_EQ(rig.main->GetDeviceId(), 1);
  EXPECT_TRUE(rig.main->IsIdentified());
}

}  // namespace

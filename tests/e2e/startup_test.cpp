// Start-up and closing of the editor.
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QNetworkDatagram>

#include "app/discovery.h"
#include "device/command_codes.h"
#include "editor_rig.h"

namespace {

// Runs with no processor anywhere, so the only discovery question goes to the test's listener and
// the connect dialog's scan must end empty.
TEST(StartUp, WithoutADeviceAsksOnlyTheTestAddressesAndFindsNothing) {
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.Start();

  const QString caption = QString(model::kProgramTitle) + " V1.0";
  EXPECT_EQ(rig.main->windowTitle(), caption);
  EXPECT_EQ(rig.main->IdNumberLabel()->text(), "ID : 1");
  // A device address of 0 means none is known yet.
  EXPECT_EQ(rig.main->GetDeviceIp(), 0u);

  // The one discovery datagram, and only to where the test pointed it.
  ASSERT_TRUE(waitUntil([&] { return rig.discoveryListener.hasPendingDatagrams(); }, kLongWaitMs));
  const QNetworkDatagram datagram = rig.discoveryListener.receiveDatagram();
  EXPECT_EQ(datagram.data(), Discovery::Datagram());
  EXPECT_EQ(datagram.senderAddress(), QHostAddress("127.0.0.1"));
  // SentTo must list exactly the listener's host and port, which shows discovery asked no other
  // address.
  const QString target = "127.0.0.1:" + QString::number(rig.discoveryListener.localPort());
  EXPECT_EQ(rig.main->DeviceDiscovery().SentTo(), QStringList{target});

  // 300 ms later the connect dialog scans and finds nothing to try.
  ASSERT_TRUE(rig.WaitScanOver());
  EXPECT_TRUE(rig.main->ConnectDialog().isVisible());
  EXPECT_EQ(rig.main->ConnectDialog().scanLabel()->text(), "No Device found.");
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::None);
  // Serving events a while after the scan shows the question is sent once, not repeated.
  serveEvents(200);
  EXPECT_FALSE(rig.discoveryListener.hasPendingDatagrams());
}

// The answer written back to the question's sender port is taken as coming from the device, and
// its sender address becomes the device address.
TEST(StartUp, ADiscoveryAnswerBecomesTheDeviceAddress) {
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.Start();
  ASSERT_TRUE(waitUntil([&] { return rig.discoveryListener.hasPendingDatagrams(); }, kLongWaitMs));
  const QNetworkDatagram question = rig.discoveryListener.receiveDatagram();
  // A processor answers from its address.
  rig.discoveryListener.writeDatagram(QByteArray("\x10\x02\x00\x01\x00", 5), question.senderAddress(),
                                      static_cast<quint16>(question.senderPort()));
  // The reply is handled through the event loop, so the test waits until GetDeviceIp turns
  // non-zero rather than checking at once.
  ASSERT_TRUE(waitUntil([&] { return rig.main->GetDeviceIp() != 0; }, kLongWaitMs));
  EXPECT_EQ(FormatIpv4(rig.main->GetDeviceIp()), "127.0.0.1");
  // The network-setup dialog's octets show it at once.
  const char* octets[] = {"127", "0", "0", "1"};
  // Each of the four octet edits shows one part of the address, in order.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.main->NetworkSetup().octetEdit(i)->text(), octets[i]);
}

TEST(OnlineButton, GoesOfflineAndOnlineAgain) {
  SimOverPty processor;
  ASSERT_TRUE(processor.Start());
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnSerial(processor));
  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.main->ConnectAction()->text(), "Disconnect");

  // While going offline the button is disabled; it is enabled again only once the link kind is
  // None.
  rig.main->MenuLinkButton()->click();
  EXPECT_FALSE(rig.main->MenuLinkButton()->isEnabled());
  EXPECT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_DISCONNECT) >= 1; }, kLongWaitMs));
  ASSERT_TRUE(waitUntil([&] { return rig.main->ActiveLinkKind() == TfmMain::LinkKind::None; },
                        kLongWaitMs));
  EXPECT_EQ(rig.main->MenuLinkButton()->text(), "Offline");
  EXPECT_FALSE(rig.main->MenuLinkButton()->isDown());
  EXPECT_TRUE(rig.main->MenuLinkButton()->isEnabled());
  EXPECT_EQ(rig.main->ConnectAction()->text(), "Connect");
  EXPECT_FALSE(rig.main->IsLevelPolling());
  EXPECT_FALSE(rig.main->ConnectDialog().isVisible());

  // Clicking again reconnects, so HELLO is counted twice: once for the first connect and once for
  // this one.
  rig.main->MenuLinkButton()->click();
  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(CountCode(processor.sim, CMD_HELLO), 2u);
}

// OK in the exit dialog tells the processor (the disconnect reaches it
// before the link closes), on either kind of line.
class Closing : public ::testing::TestWithParam<bool> {};

// The parameter picks the line: true runs over TCP, false over a pseudo-terminal serial port.
TEST_P(Closing, AsksFirstAndEndsOnlyAfterOkTellingTheProcessor) {
  const bool overTcp = GetParam();
  SimOverPty serial;
  // Both simulators are built but only the chosen one is started, and sim refers to it.
  SimOverTcp network;
  ASSERT_TRUE(overTcp ? network.Start() : serial.Start());
  SimulatedProcessor& sim = overTcp ? network.sim : serial.sim;
  EditorRig rig;
  ASSERT_TRUE(overTcp ? rig.StartOnTcp(network) : rig.StartOnSerial(serial));
  ASSERT_TRUE(rig.WaitOnline());

  // With the exit dialog answered false, the window stays open, the link stays up and no
  // disconnect is sent.
  rig.dialogs->setExitAnswer(false);
  rig.main->close();
  ASSERT_TRUE(waitUntil([&] { return !rig.dialogs->isOpen(ScriptedDialogService::Kind::Exit); }, kLongWaitMs));
  EXPECT_TRUE(rig.main->isVisible());
  EXPECT_TRUE(rig.main->IsConnected());
  EXPECT_EQ(CountCode(sim, CMD_DISCONNECT), 0u);

  rig.dialogs->setExitAnswer(true);
  rig.main->close();
  ASSERT_TRUE(waitUntil([&] { return !rig.main->isVisible(); }, kLongWaitMs));
  // Two exit dialogs, one for each close, show that the second close also asked first.
  EXPECT_EQ(rig.dialogs->count(ScriptedDialogService::Kind::Exit), 2);
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::None);
  // The disconnect may arrive just after the window hides, so it is waited for on the simulator.
  EXPECT_TRUE(sim.WaitForCode(CMD_DISCONNECT, 1, std::chrono::milliseconds(kLongWaitMs)));
}

// The name generator gives the two instances the suffixes Tcp and Serial instead of numbers.
INSTANTIATE_TEST_SUITE_P(Links, Closing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Tcp" : "Serial");
                         });

}  // namespace

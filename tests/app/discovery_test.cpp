// Discovery on 127.0.0.1 only: the datagram, the address list rules, the
// traffic-log line, and one exchange with a processor's socket.
#include "app/discovery.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "qt_test_app.h"

namespace {

// Every address is the loopback one, so each test stays on this machine. Both ports stay at 0
// unless a test sets one; the loopback exchange replaces discoveryPort with the port its processor
// socket was bound to.
LinkEndpoints loopbackEndpoints() {
  LinkEndpoints endpoints;
  endpoints.deviceAddress = "127.0.0.1";
  endpoints.localAddress = "127.0.0.1";
  endpoints.discoveryTargets = {"127.0.0.1"};
  endpoints.discoveryPort = 0;
  endpoints.discoveryListenPort = 0;
  return endpoints;
}

// Each test starts from an empty address list. It gets two records: every chosen address as dotted
// text, and every traffic line Discovery reports.
class DiscoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testApp();
    QObject::connect(&discovery, &Discovery::deviceAddressChosen,
                     [this](uint32_t address) { chosen.push_back(FormatIpv4(address)); });
    QObject::connect(&discovery, &Discovery::trafficLine,
                     [this](const QString& line) { lines << line; });
  }
  // Hands a datagram to HandleDatagram as if it had come from `from`, with no socket involved. The
  // default payload "here" stands for any answer that is not the question itself.
  void answer(const char* from, QByteArray bytes = "here") {
    discovery.HandleDatagram(QHostAddress(QString(from)), bytes);
  }

  // Built in the member initialiser, so it exists before SetUp connects to its signals.
  Discovery discovery{loopbackEndpoints()};
  std::vector<std::string> chosen;
  QStringList lines;
};

// The question is 28 characters followed by one NUL byte, 29 bytes in all.
TEST_F(DiscoveryTest, DatagramIsTheQuestionAndItsNul) {
  const QByteArray datagram = Discovery::Datagram();
  ASSERT_EQ(datagram.size(), 29);
  EXPECT_EQ(datagram.left(28), "Discovery: Who is out there?");
  EXPECT_EQ(datagram[28], '\0');
}

// The list is kept sorted with duplicates dropped. After each new address, entry 0 of the list is
// chosen again.
TEST_F(DiscoveryTest, AnswersFormAnOrderedListWithoutDuplicates) {
  answer("127.0.0.50");
  answer("127.0.0.30");
  answer("127.0.0.50");
  EXPECT_EQ(discovery.Addresses(), (QStringList{"127.0.0.30", "127.0.0.50"}));
  EXPECT_EQ(chosen, (std::vector<std::string>{"127.0.0.50", "127.0.0.30"}));  // none for the repeat

  answer("127.0.0.99");  // larger than every listed one: at the end, entry 0 applied again
  EXPECT_EQ(discovery.Addresses().last(), "127.0.0.99");
  EXPECT_EQ(chosen.back(), "127.0.0.30");
  // The last part weighs most: 127.0.1.5 comes before 127.0.0.30.
  answer("127.0.1.5");
  EXPECT_EQ(discovery.Addresses().first(), "127.0.1.5");
  EXPECT_EQ(chosen.back(), "127.0.1.5");
  // The five lines count the duplicate as well.
  EXPECT_EQ(lines.size(), 5);  // every answer is logged
}

// An answer that carries the question's own bytes is not listed. While the network is active,
// answers are neither listed nor chosen. Once it is inactive again, the same sender is listed.
TEST_F(DiscoveryTest, OwnQuestionAndAnswersWhileConnectedLeaveTheListAlone) {
  answer("127.0.0.1", Discovery::Datagram());
  EXPECT_TRUE(discovery.Addresses().isEmpty());
  discovery.SetNetworkActive(true);
  answer("127.0.0.40");
  EXPECT_TRUE(discovery.Addresses().isEmpty());
  EXPECT_TRUE(chosen.empty());
  // Both ignored datagrams still produce a traffic line.
  EXPECT_EQ(lines.size(), 2);
  discovery.SetNetworkActive(false);
  answer("127.0.0.40");
  EXPECT_EQ(discovery.Addresses(), QStringList{"127.0.0.40"});
}

// The IPv6 loopback is dropped. An IPv4-mapped sender is listed in its plain IPv4 form.
TEST_F(DiscoveryTest, NonIpv4SendersAreNotListed) {
  discovery.HandleDatagram(QHostAddress("::1"), "here");
  discovery.HandleDatagram(QHostAddress("::ffff:127.0.0.7"), "here");  // IPv4-mapped
  EXPECT_EQ(discovery.Addresses(), QStringList{"127.0.0.7"});
}

// A line is "UDP R " followed by each byte as two uppercase hex digits and a space. It never shows
// more bytes than were received. With length byte 1, only 9 of the 12 bytes appear.
TEST_F(DiscoveryTest, TrafficLineIsClampedToTheBytesReceived) {
  const struct {
    QByteArray bytes;
    QString line;
  } cases[] = {
      {QByteArray(), "UDP R "},
      {QByteArray("\x10\x02\x00", 3), "UDP R 10 02 00 "},
      // length byte 1: a 9-byte frame out of 12 received
      {QByteArray("\x10\x02\x00\x01\x01\x10\x10\x03\x11\xAA\xBB\xCC", 12),
       "UDP R 10 02 00 01 01 10 10 03 11 "},
      // length byte 200, but only 6 bytes arrived
      {QByteArray("\x10\x02\x00\x01\xC8\xFF", 6), "UDP R 10 02 00 01 C8 FF "},
  };
  for (const auto& c : cases) EXPECT_EQ(Discovery::TrafficLine(c.bytes), c.line);
}

TEST_F(DiscoveryTest, BroadcastAddressEndsIn255) {
  LinkEndpoints endpoints = loopbackEndpoints();
  endpoints.localAddress = "127.0.0.20";
  Discovery other(endpoints);
  other.FindLocalAddress();
  EXPECT_EQ(other.LocalAddress(), "127.0.0.20");
  EXPECT_EQ(other.BroadcastAddress(), "127.0.0.255");
}

// A real exchange over sockets. The processor socket is bound to a free loopback port, and the
// editor sends its question to that port. The reply goes back to the sender's address and port,
// and the editor then lists and chooses 127.0.0.1.
TEST_F(DiscoveryTest, ExchangeWithAProcessorOnLoopback) {
  QUdpSocket processor;
  ASSERT_TRUE(processor.bind(QHostAddress::LocalHost, 0));
  LinkEndpoints endpoints = loopbackEndpoints();
  endpoints.discoveryPort = processor.localPort();
  Discovery editor(endpoints);
  std::vector<uint32_t> chosenAddresses;
  QObject::connect(&editor, &Discovery::deviceAddressChosen,
                   [&](uint32_t address) { chosenAddresses.push_back(address); });

  editor.FindLocalAddress();
  editor.SendDiscovery();
  ASSERT_TRUE(waitUntil([&] { return processor.hasPendingDatagrams(); }));
  const QNetworkDatagram question = processor.receiveDatagram();
  EXPECT_EQ(question.data(), Discovery::Datagram());
  // The reply text differs from "here", so the listing does not depend on one fixed answer.
  processor.writeDatagram("I am here", question.senderAddress(), question.senderPort());

  ASSERT_TRUE(waitUntil([&] { return !chosenAddresses.empty(); }));
  // The signal carries the address as the uint32_t that ParseIpv4 gives for the same dotted text.
  EXPECT_EQ(chosenAddresses, std::vector<uint32_t>{*ParseIpv4("127.0.0.1")});
  EXPECT_EQ(editor.Addresses(), QStringList{"127.0.0.1"});
}

}  // namespace

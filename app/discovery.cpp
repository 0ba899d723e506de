/*
 * Sends the discovery question over UDP and collects the senders of answers into an address list
 * that is ascending and free of duplicates. Rescan clears the list, finds the local and broadcast
 * addresses and sends. openSocket binds once; from then on readPending passes every arriving
 * datagram to HandleDatagram. HandleDatagram updates the list, reports entry 0 and logs the bytes.
 */
#include "app/discovery.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <algorithm>

namespace {
// Larger than any answer a processor sends; a longer datagram is cut here.
constexpr qint64 kMaxDatagram = 1500;
}  // namespace

QByteArray Discovery::Datagram() {
  static constexpr char kText[] = "Discovery: Who is out there?";
  // sizeof counts the terminating NUL, so the datagram is 29 bytes.
  return QByteArray(kText, sizeof kText);  // with the NUL
}

Discovery::Discovery(const LinkEndpoints& endpoints, QObject* parent)
    : QObject(parent), endpoints_(endpoints) {}

Discovery::~Discovery() = default;

uint32_t Discovery::AddressNumber(uint32_t address) {
  // Reads the word's bytes in memory order, byte 0 least significant. A word whose bytes are C0 A8
  // 01 14 gives the number 0x1401A8C0, so the last part of an address decides its order.
  const auto* parts = reinterpret_cast<const uint8_t*>(&address);
  return uint32_t(parts[0]) | uint32_t(parts[1]) << 8 | uint32_t(parts[2]) << 16 |
         uint32_t(parts[3]) << 24;
}

void Discovery::FindLocalAddress() {
  QString local = QString::fromStdString(endpoints_.localAddress);
  // With no configured address, the first non-loopback IPv4 interface address is used. If there is
  // none, local stays empty and BroadcastOf is given an empty string.
  if (local.isEmpty()) {
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
      if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
        local = address.toString();
        break;
      }
    }
  }
  localAddress_ = local;
  broadcastAddress_ = QString::fromStdString(BroadcastOf(local.toStdString()));
}

bool Discovery::openSocket() {
  if (socket_) return true;
  auto* socket = new QUdpSocket(this);
  // A configured local address is also where the socket listens; otherwise
  // it listens on every interface, where broadcast answers arrive.
  const QHostAddress bindAddress = endpoints_.localAddress.empty()
                                       ? QHostAddress(QHostAddress::AnyIPv4)
                                       : QHostAddress(QString::fromStdString(endpoints_.localAddress));
  if (!socket->bind(bindAddress, endpoints_.discoveryListenPort,
                    QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
    // A failed bind leaves socket_ null, so the next SendDiscovery tries to bind again.
    delete socket;
    return false;
  }
  connect(socket, &QUdpSocket::readyRead, this, &Discovery::readPending);
  socket_ = socket;
  return true;
}

void Discovery::SendDiscovery() {
  // Configured targets replace the broadcast address; with neither, nothing is sent and no socket
  // is opened.
  std::vector<std::string> targets = endpoints_.discoveryTargets;
  if (targets.empty() && !broadcastAddress_.isEmpty())
    targets.push_back(broadcastAddress_.toStdString());
  if (targets.empty() || !openSocket()) return;
  const QByteArray datagram = Datagram();
  for (const std::string& target : targets) {
    const QHostAddress address(QString::fromStdString(target));
    // A target that does not parse as an address is skipped, and only a datagram written in full
    // is recorded in sentTo_.
    if (address.isNull()) continue;
    if (socket_->writeDatagram(datagram, address, endpoints_.discoveryPort) == datagram.size())
      sentTo_ << QString("%1:%2").arg(address.toString()).arg(endpoints_.discoveryPort);
  }
}

void Discovery::Rescan() {
  // Cleared first, so the list holds only processors that answer this scan.
  list_.clear();
  FindLocalAddress();
  SendDiscovery();
}

QStringList Discovery::Addresses() const {
  QStringList texts;
  for (uint32_t address : list_) texts << QString::fromStdString(FormatIpv4(address));
  return texts;
}

void Discovery::readPending() {
  while (socket_ && socket_->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = socket_->receiveDatagram(kMaxDatagram);
    // An invalid datagram ends this read; any datagrams still pending wait for the next readyRead.
    if (!datagram.isValid()) break;
    HandleDatagram(datagram.senderAddress(), datagram.data());
  }
}

void Discovery::HandleDatagram(const QHostAddress& sender, const QByteArray& bytes) {
  bool ipv4 = false;
  const quint32 host = sender.toIPv4Address(&ipv4);  // also unwraps IPv4-mapped IPv6
  // The question itself (our own broadcast heard back, or another editor's)
  // is no answer from a processor.
  const bool isQuestion = bytes == Datagram();
  // An answer counts only if it comes from an IPv4 sender, is not the question itself, and arrives
  // while no network connection is active.
  if (ipv4 && !isQuestion && !networkActive_) {
    const auto word = ParseIpv4(QHostAddress(host).toString().toStdString());
    if (word && std::find(list_.begin(), list_.end(), *word) == list_.end()) {
      const uint32_t number = AddressNumber(*word);
      // Inserts before the first entry whose number is not smaller, which keeps the ascending
      // order; duplicates were excluded just above.
      const auto at = std::find_if(list_.begin(), list_.end(), [&](uint32_t listed) {
        return AddressNumber(listed) >= number;
      });
      list_.insert(at, *word);
      // Emitted for every new entry, even when entry 0 did not change.
      emit deviceAddressChosen(list_.front());
    }
  }
  // Every datagram is logged, including the question and answers that were ignored above.
  emit trafficLine(TrafficLine(bytes));
}

QString Discovery::TrafficLine(const QByteArray& bytes) {
  qsizetype count = bytes.size();
  // Byte 4 is a frame's LEN and a frame is LEN + 8 bytes long, so a 12-byte datagram with byte 4 =
  // 01 logs 9 bytes. Datagrams of up to 4 bytes are logged whole.
  if (count > 4) count = std::min<qsizetype>(count, uint8_t(bytes[4]) + 8);
  QString line = QStringLiteral("UDP R ");
  static const char kHex[] = "0123456789ABCDEF";
  for (qsizetype i = 0; i < count; ++i) {
    const auto b = uint8_t(bytes[i]);
    line += QChar(kHex[b >> 4]);
    line += QChar(kHex[b & 0x0F]);
    line += QChar(' ');
  }
  return line;
}

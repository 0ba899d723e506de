// Finding processors on the local network. The editor broadcasts the
// datagram "Discovery: Who is out there?" and a NUL byte to the discovery
// port of its subnet; every processor that answers becomes an entry of the
// address list, kept without duplicates in ascending order of the address
// number (the address's last part is its most significant byte), and the
// first entry becomes the device address.
//
// Every address and port comes from the LinkEndpoints the main window passes
// in, so tests run it on 127.0.0.1 with ephemeral ports.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/link_endpoints.h"

class QHostAddress;
class QUdpSocket;

class Discovery : public QObject {
  Q_OBJECT
 public:
  // The 28 characters and the terminating NUL.
  static QByteArray Datagram();

  explicit Discovery(const LinkEndpoints& endpoints, QObject* parent = nullptr);
  ~Discovery() override;

  // This computer's IPv4 address (the configured one, else the first of a
  // network interface that is not loopback; no name lookup) and its ".255"
  // broadcast address. Both empty when there is none.
  void FindLocalAddress();
  QString LocalAddress() const { return localAddress_; }
  QString BroadcastAddress() const { return broadcastAddress_; }

  // Opens the listening socket (once) and sends the datagram to every
  // configured target, or to the broadcast address. Failures report nothing.
  void SendDiscovery();

  // "address:port" of every datagram sent so far, in order.
  const QStringList& SentTo() const { return sentTo_; }

  // The IP Scan button: empty the list, find the local address, send.
  void Rescan();

  // While the editor is connected over the network, answers leave the list
  // and the device address alone (they are still logged).
  void SetNetworkActive(bool active) { networkActive_ = active; }

  // The dotted addresses of the list, entry 0 first.
  QStringList Addresses() const;

  // Handles one received datagram (what the socket's read does); public so
  // that the list rules can be pinned without a network.
  void HandleDatagram(const QHostAddress& sender, const QByteArray& bytes);

  // The traffic-log text of a received datagram: "UDP R " and each byte as
  // "%02X ", as many as a frame of its length byte holds (byte 4 + 8) and
  // never more than were received.
  static QString TrafficLine(const QByteArray& bytes);

  // Address number of an address word (byte 0 = first part): the four bytes
  // read little-endian, so the last part is the most significant.
  static uint32_t AddressNumber(uint32_t address);

 signals:
  // Entry 0 of the list was (re)applied: the new device address, an IPv4
  // word as ParseIpv4 gives it. The main window sets its device address,
  // the TCP client's address and the network-setup dialog's display.
  void deviceAddressChosen(uint32_t address);
  // A line for the traffic log; it is added even while the log is hidden.
  void trafficLine(const QString& line);

 private:
  void readPending();
  bool openSocket();

  LinkEndpoints endpoints_;
  QUdpSocket* socket_ = nullptr;
  QString localAddress_;
  QString broadcastAddress_;
  std::vector<uint32_t> list_;  // address words, ascending by address number
  bool networkActive_ = false;
  QStringList sentTo_;
};

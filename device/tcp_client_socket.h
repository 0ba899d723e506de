// A POSIX TCP client to an IPv4 address. Connecting and reading happen on
// its own thread; writes may come from any thread.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "device/net_socket.h"

class TcpClientSocket : public NetSocket {
 public:
  // Bytes asked for by one read; a read hands on what has arrived, up to this.
  static constexpr std::size_t kReadSize = 1024;
  // How long a write waits for room in the socket before it gives up.
  static constexpr int kWriteTimeOutMs = 2000;

  TcpClientSocket() = default;
  ~TcpClientSocket() override;
  TcpClientSocket(const TcpClientSocket&) = delete;
  TcpClientSocket& operator=(const TcpClientSocket&) = delete;

  // Starts connecting to `ipv4` (dotted quad; no name lookup) and `port`.
  // Returns false at once when the address is not a dotted quad, the socket
  // is already in use (Close it first) or a socket cannot be made; otherwise
  // the outcome arrives through the handlers, on the read thread.
  bool Connect(const std::string& ipv4, uint16_t port, NetSocketHandlers handlers,
               int connectTimeOutMs = 3000);
  bool Write(const uint8_t* bytes, std::size_t length) override;
  void Close() override;
  bool IsConnected() const { return connected_.load(); }

 private:
  void Run(uint32_t addressNetworkOrder, uint16_t port, int connectTimeOutMs);
  // Read thread: the connection ended; tells the owner unless closing.
  void Ended(const std::string& reason);

  NetSocketHandlers handlers_;
  std::thread thread_;
  std::mutex writeMutex_;
  int fd_ = -1;
  int wakeFd_ = -1;
  std::atomic<bool> connected_{false};
  std::atomic<bool> closing_{false};
};

// A POSIX TCP client to an IPv4 address. Connecting and reading happen on
// its own thread; writes may come from any thread.
#pragma once
#include <atomic>
#include <mutex>
#include <thread>

#include "device/net_socket.h"

class TcpClientSocket : public NetSocket {
 public:
  TcpClientSocket() = default;
  ~TcpClientSocket() override;

  // Starts connecting to `ipv4` (dotted quad; no name lookup) and `port`.
  // Returns false at once when the address is not a dotted quad or a socket
  // cannot be made; otherwise the outcome arrives through the handlers.
  bool Connect(const std::string& ipv4, uint16_t port, NetSocketHandlers handlers,
               int connectTimeOutMs = 3000);
  bool Write(const uint8_t* bytes, std::size_t length) override;
  void Close() override;

 private:
  void Run(uint32_t address, uint16_t port, int connectTimeOutMs);

  NetSocketHandlers handlers_;
  std::thread thread_;
  std::mutex writeMutex_;
  int fd_ = -1;
  int wakeFd_ = -1;
  std::atomic<bool> connected_{false};
};

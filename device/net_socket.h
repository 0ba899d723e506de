// The TCP connection to the processor, behind a small interface so that the
// network transport's owner can be tested without a socket.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class NetSocket {
 public:
  virtual ~NetSocket() = default;
  // Writes all bytes; any thread. false when not connected or the write
  // failed (the missing reply then makes the transport re-send).
  virtual bool Write(const uint8_t* bytes, std::size_t length) = 0;
  // Disconnects and stops the read thread (waiting for it); no handler is
  // called after it returns. The destructor closes too.
  virtual void Close() = 0;
};

struct NetSocketHandlers {
  // Read thread: the connection stands.
  std::function<void()> onConnected;
  // Read thread: the bytes of one read. Hand them to the owner's thread.
  std::function<void(const uint8_t* bytes, std::size_t length)> onData;
  // Read thread, once: the connection failed or ended; nothing follows.
  std::function<void(const std::string& reason)> onClosed;
};

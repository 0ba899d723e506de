// The serial transport: link frames over an RS-232 port (a tty device).
//
// LComm is the transport; LCommProc is the name the main window creates.
#pragma once
#include <string>

#include "device/link_transport.h"

enum class SerialParity { kNone, kOdd, kEven };
enum class SerialStopBits { kOne, kTwo };

class LComm : public LinkTransport {
 public:
  static constexpr int kDefaultBaud = 115200;
  static constexpr std::size_t kSendBufferSize = 1024;
  // Reply time-out set before each keep-alive frame.
  static constexpr int kKeepAliveTimeOutMs = 2000;
  // How long one frame may take to leave before the line counts as failed.
  static constexpr int kWriteTimeOutMs = 2000;

  explicit LComm(TransportOwner& owner);
  ~LComm() override;

  // Opens `devicePath` (for example "/dev/ttyUSB0") exclusively, in raw mode
  // with the given line settings, no flow control, no echo and no character
  // translation, empties both directions and starts the worker. false when
  // already open, or the port is missing, busy, not a terminal, or refuses
  // the settings (nothing is left open then).
  bool Open(const std::string& devicePath, int baud = kDefaultBaud, int byteSize = 8,
            SerialParity parity = SerialParity::kNone,
            SerialStopBits stopBits = SerialStopBits::kOne);
  void Close() override;

 protected:
  bool WriteLine(const uint8_t* bytes, std::size_t length) override;
  void DrainLine(std::chrono::steady_clock::time_point deadline) override;
  int LineFd() const override { return fd_; }
  bool ReadLine(Bytes& out) override;

 private:
  void ClosePort();
  int fd_ = -1;
  bool drained_ = false;  // DrainLine ran: closing keeps what the line still holds
};

class LCommProc final : public LComm {
 public:
  using LComm::LComm;
};

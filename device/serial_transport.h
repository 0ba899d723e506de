// The serial transport: link frames over an RS-232 port (a tty device).
#pragma once
#include <string>

#include "device/link_transport.h"

enum class SerialParity { kNone, kOdd, kEven };
enum class SerialStopBits { kOne, kTwo };

class LCommProc : public LinkTransport {
 public:
  static constexpr int kDefaultBaud = 115200;
  static constexpr std::size_t kSendBufferSize = 1024;

  explicit LCommProc(TransportOwner& owner);
  ~LCommProc() override;

  // Opens `devicePath` (for example "/dev/ttyUSB0") exclusively, in raw mode
  // with the given line settings, no flow control, no echo and no character
  // translation, and starts the worker. false when already open, or the port
  // is missing, busy or refuses the settings (nothing is left open then).
  bool Open(const std::string& devicePath, int baud = kDefaultBaud, int byteSize = 8,
            SerialParity parity = SerialParity::kNone,
            SerialStopBits stopBits = SerialStopBits::kOne);
  void Close() override;

 protected:
  bool WriteLine(const uint8_t* bytes, std::size_t length) override;
  int LineFd() const override { return fd_; }
  bool ReadLine(std::vector<uint8_t>& out) override;

 private:
  void ClosePort();
  int fd_ = -1;
};

#include "device/serial_transport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "device/fd_write.h"

namespace {

constexpr std::size_t kReadChunk = 512;

bool BaudConstant(int baud, speed_t* speed) {
  struct Entry {
    int baud;
    speed_t speed;
  };
  static constexpr Entry kTable[] = {
      {1200, B1200},     {2400, B2400},     {4800, B4800},   {9600, B9600},
      {19200, B19200},   {38400, B38400},   {57600, B57600}, {115200, B115200},
      {230400, B230400},
  };
  for (const Entry& e : kTable) {
    if (e.baud == baud) {
      *speed = e.speed;
      return true;
    }
  }
  return false;
}

bool ByteSizeFlag(int byteSize, tcflag_t* flag) {
  switch (byteSize) {
    case 5: *flag = CS5; return true;
    case 6: *flag = CS6; return true;
    case 7: *flag = CS7; return true;
    case 8: *flag = CS8; return true;
    default: return false;
  }
}

// Raw bytes both ways: whatever the port was set to before (echo, CR/LF
// translation, XON/XOFF, canonical lines) would corrupt binary frames.
bool Configure(int fd, speed_t speed, tcflag_t size, SerialParity parity,
               SerialStopBits stopBits) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return false;
  cfmakeraw(&tio);
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  tio.c_cflag |= size | CLOCAL | CREAD;
  if (parity != SerialParity::kNone) tio.c_cflag |= PARENB;
  if (parity == SerialParity::kOdd) tio.c_cflag |= PARODD;
  if (stopBits == SerialStopBits::kTwo) tio.c_cflag |= CSTOPB;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0) return false;
  if (tcsetattr(fd, TCSANOW, &tio) != 0) return false;
  tcflush(fd, TCIOFLUSH);
  return true;
}

}  // namespace

LComm::LComm(TransportOwner& owner)
    : LinkTransport(owner, Profile{kSendBufferSize, /*lossGraceTimeOuts=*/0, kKeepAliveTimeOutMs,
                                   /*logTraffic=*/true}) {}

// The owner has closed the transport (the base asserts it); the port goes
// with it, in case Close was never called on a transport that never opened.
LComm::~LComm() { ClosePort(); }

bool LComm::Open(const std::string& devicePath, int baud, int byteSize, SerialParity parity,
                 SerialStopBits stopBits) {
  if (IsOpen() || fd_ >= 0) return false;
  speed_t speed = 0;
  tcflag_t size = 0;
  if (!BaudConstant(baud, &speed) || !ByteSizeFlag(byteSize, &size)) return false;
  const int fd = open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // Exclusive: the advisory lock keeps out other programs (root included)
  // that lock the port; TIOCEXCL refuses every other open of the terminal.
  if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  if (!Configure(fd, speed, size, parity, stopBits) || !StartWorker()) {
    ClosePort();
    return false;
  }
  return true;
}

void LComm::Close() {
  StopWorker();
  ClosePort();
}

void LComm::DrainLine(std::chrono::steady_clock::time_point deadline) {
  if (fd_ < 0) return;
  int pending = 0;
  while (ioctl(fd_, TIOCOUTQ, &pending) == 0 && pending > 0 &&
         std::chrono::steady_clock::now() < deadline) {
    usleep(1000);
  }
  drained_ = true;
}

void LComm::ClosePort() {
  if (fd_ < 0) return;
  // Unread input is stale; output is dropped too, except the last frames
  // that were meant to leave before closing (a terminal's flush can take
  // them from the far end's input as well).
  tcflush(fd_, drained_ ? TCIFLUSH : TCIOFLUSH);
  drained_ = false;
  ioctl(fd_, TIOCNXCL);  // the terminal may outlive this descriptor
  close(fd_);
  fd_ = -1;
}

bool LComm::WriteLine(const uint8_t* bytes, std::size_t length) {
  return WriteAllWithin(fd_, bytes, length, kWriteTimeOutMs, /*isSocket=*/false);
}

bool LComm::ReadLine(Bytes& out) {
  uint8_t buffer[kReadChunk];
  while (out.size() < kMaxPendingReceive) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      out.insert(out.end(), buffer, buffer + n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // End of file or an error: the port is gone (unplugged, hung up).
    return !out.empty();
  }
  return true;
}

/*
 * Connects a non-blocking IPv4 TCP socket and reads from it on one worker thread, reporting
 * through the NetSocketHandlers callbacks on that thread. Connect makes the socket and an eventfd,
 * then starts Run, which waits for the connect to finish, calls onConnected and polls the socket
 * and the eventfd, passing received bytes to onData. Close sets closing_, signals the eventfd,
 * shuts the socket down, joins the thread and closes both descriptors under writeMutex_. Ended
 * calls onClosed only when the end was not caused by Close.
 */
#include "device/tcp_client_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <utility>

#include "device/fd_write.h"

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // Clamped to 0 so a passed deadline makes poll return at once; a negative timeout would make
  // poll wait forever.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

TcpClientSocket::~TcpClientSocket() { Close(); }

bool TcpClientSocket::Connect(const std::string& ipv4, uint16_t port, NetSocketHandlers handlers,
                              int connectTimeOutMs) {
  // A joinable thread or an open descriptor means an earlier connection that has not been closed;
  // Close resets both.
  if (thread_.joinable() || fd_ >= 0) return false;
  in_addr address{};
  if (inet_pton(AF_INET, ipv4.c_str(), &address) != 1) return false;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) {
    close(fd);
    return false;
  }
  // One small request, one small reply: never hold a frame back.
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  handlers_ = std::move(handlers);
  fd_ = fd;
  wakeFd_ = wake;
  closing_ = false;
  connected_ = false;
  try {
    // The handlers, descriptors and flags are all set before the thread starts, so Run sees them.
    // The address is captured by value.
    thread_ = std::thread([this, a = address.s_addr, port, connectTimeOutMs] {
      Run(a, port, connectTimeOutMs);
    });
  } catch (const std::system_error&) {
    close(fd_);
    close(wakeFd_);
    fd_ = wakeFd_ = -1;
    return false;
  }
  return true;
}

void TcpClientSocket::Run(uint32_t addressNetworkOrder, uint16_t port, int connectTimeOutMs) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = addressNetworkOrder;
  sa.sin_port = htons(port);
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    if (errno != EINPROGRESS) return Ended(ErrorText(errno));
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(connectTimeOutMs);
    while (true) {
      pollfd fds[2] = {{fd_, POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
      const int ready = poll(fds, 2, MillisecondsUntil(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return Ended(ErrorText(errno));
      // The eventfd fired, so Close is running: return without calling any handler.
      if (fds[1].revents != 0) return;  // closing
      if (ready == 0) return Ended("connection timed out");
      break;
    }
    int error = 0;
    socklen_t length = sizeof error;
    // For a non-blocking connect, writability only says the attempt finished; SO_ERROR tells
    // whether it succeeded.
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error != 0) return Ended(ErrorText(error));
  }
  connected_ = true;
  // Close may have begun between the connect completing and this point; onConnected is then
  // skipped.
  if (closing_) return;
  if (handlers_.onConnected) handlers_.onConnected();

  uint8_t buffer[kReadSize];
  while (true) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return Ended(ErrorText(errno));
    }
    // closing_ is checked as well, since Close sets it before it writes to the eventfd.
    if (fds[1].revents != 0 || closing_) return;
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      if (handlers_.onData) handlers_.onData(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
    // recv returning 0 means the peer shut the connection down in order; any other error ends the
    // thread with its error text.
    return Ended(n == 0 ? std::string("connection closed by the peer") : ErrorText(errno));
  }
}

void TcpClientSocket::Ended(const std::string& reason) {
  connected_ = false;
  // When Close caused the end, onClosed is suppressed, so the owner is not told of a close it
  // asked for.
  if (closing_) return;
  if (handlers_.onClosed) handlers_.onClosed(reason);
}

bool TcpClientSocket::Write(const uint8_t* bytes, std::size_t length) {
  std::lock_guard lock(writeMutex_);
  // connected_ is false before the connect completes and after Ended or Close, so a write then
  // fails at once.
  if (!connected_ || fd_ < 0) return false;
  return WriteAllWithin(fd_, bytes, length, kWriteTimeOutMs, /*isSocket=*/true, &closing_);
}

void TcpClientSocket::Close() {
  closing_ = true;
  if (thread_.joinable()) {
    const uint64_t one = 1;
    (void)!write(wakeFd_, &one, sizeof one);
    // A handler that closes its own socket cannot wait for its thread; the
    // thread ends once the handler returns and the destructor joins it.
    if (thread_.get_id() == std::this_thread::get_id()) return;
    if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);  // a write waiting for room gives up
    thread_.join();
  }
  // Taken after the join so the descriptors are closed only while no Write holds the same lock.
  std::lock_guard lock(writeMutex_);
  connected_ = false;
  if (fd_ >= 0) close(fd_);
  if (wakeFd_ >= 0) close(wakeFd_);
  fd_ = wakeFd_ = -1;
}

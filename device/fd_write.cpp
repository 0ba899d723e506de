/*
 * Writes a whole buffer to a descriptor or socket within a time limit. Partial writes are
 * continued, and when the descriptor would block the loop waits in poll for the time left. A
 * passed deadline, the abort flag, a hang-up or a hard error returns false.
 */
#include "device/fd_write.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

bool WriteAllWithin(int fd, const uint8_t* bytes, std::size_t length, int timeOutMs,
                    bool isSocket, const std::atomic<bool>* abort) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeOutMs);
  while (length > 0) {
    // With MSG_NOSIGNAL, a send to a closed peer fails with an error instead of raising SIGPIPE.
    const ssize_t n = isSocket ? send(fd, bytes, length, MSG_NOSIGNAL) : write(fd, bytes, length);
    if (n > 0) {
      bytes += n;
      length -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || (abort != nullptr && abort->load())) return false;
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return false;
  }
  return true;
}

/*
 * Serves the simulated processor on a pseudo-terminal. Start opens the master side, keeps the
 * slave side open, puts the line in raw mode at 115200 baud and makes the master non-blocking. It
 * then creates a session whose writer goes to the master and registers Serve with the loop. Serve
 * feeds each read into the session. CloseTerminal unwatches and closes both descriptors and drops
 * the session; Stop, a failed Start and Hangup all end there.
 */
#include "tests/sim/sim_pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SimPtyServer::SimPtyServer(SimulatedProcessor& sim) : sim_(sim) {}

SimPtyServer::~SimPtyServer() { Stop(); }

bool SimPtyServer::Start(std::string* error) {
  // Reads errno, so call it right after the failing call; it closes whatever was opened so far,
  // since CloseTerminal skips descriptors still at -1.
  const auto fail = [this, error](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    CloseTerminal();
    return false;
  };
  if (running_) {
    if (error) *error = "already serving";
    return false;
  }
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) return fail("posix_openpt");
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) return fail("grantpt/unlockpt");
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) return fail("ptsname");
  slavePath_ = name;
  slaveKeeper_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slaveKeeper_ < 0) return fail("open " + slavePath_);
  termios tio{};
  if (tcgetattr(slaveKeeper_, &tio) != 0) return fail("tcgetattr");
  // Raw mode passes bytes through unchanged, with no echo, line editing or newline translation,
  // which binary frames need.
  cfmakeraw(&tio);
  cfsetispeed(&tio, B115200);
  cfsetospeed(&tio, B115200);
  if (tcsetattr(slaveKeeper_, TCSANOW, &tio) != 0) return fail("tcsetattr");
  const int flags = fcntl(master_, F_GETFL);
  if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) return fail("fcntl");

  // The writer captures the descriptor by value rather than reading master_ later.
  const int master = master_;
  session_ = std::make_unique<SimStreamSession>(
      sim_, [this, master](const std::uint8_t* data, std::size_t size) {
        return SimWriteAll(master, data, size, false, stopping_);
      });
  // Cleared before watching so a flag left by an earlier Stop does not make new writes give up.
  stopping_ = false;
  loop_.Watch(master_, POLLIN, [this](short revents) { Serve(revents); });
  if (!loop_.Start(error)) {
    loop_.Unwatch(master_);
    CloseTerminal();
    return false;
  }
  running_ = true;
  return true;
}

void SimPtyServer::Stop() {
  if (!running_) return;
  // Set before stopping the loop so a write waiting for room gives up and the loop can finish.
  stopping_ = true;
  loop_.Stop();
  CloseTerminal();
  running_ = false;
}

void SimPtyServer::Hangup() {
  loop_.Run([this] { CloseTerminal(); });
}

void SimPtyServer::Serve(short revents) {
  std::uint8_t buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n > 0) {
    session_->Feed(buffer, static_cast<std::size_t>(n));
    return;
  }
  // A non-blocking read with nothing ready; the next poll wakes it again.
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  // The keeper holds the slave open, so this only happens when the terminal
  // itself failed; stop watching rather than spin.
  if (revents & (POLLHUP | POLLERR) || n <= 0) CloseTerminal();
}

void SimPtyServer::CloseTerminal() {
  if (master_ >= 0) {
    loop_.Unwatch(master_);
    close(master_);
    master_ = -1;
  }
  if (slaveKeeper_ >= 0) {
    close(slaveKeeper_);
    slaveKeeper_ = -1;
  }
  session_.reset();
}

/*
 * Serves the simulated processor over loopback TCP. Start checks the host, opens a non-blocking
 * listener, binds it and reads back the bound port, then has the loop call Accept when connections
 * wait. Accept takes every queued connection and gives each its own session plus a watch that
 * calls Serve. Serve feeds received bytes to that session and closes the connection on end of
 * stream, error or a failed write. Connection counts sit under countMutex_ so other threads can
 * read them and wait on accepted_. acceptedCount_ only grows, while clientCount_ falls as
 * connections close.
 */
#include "tests/sim/sim_tcp_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool SimParseLoopbackHost(const std::string& host, std::uint32_t* address) {
  const std::string dotted = host == "localhost" ? "127.0.0.1" : host;
  in_addr parsed{};
  if (inet_pton(AF_INET, dotted.c_str(), &parsed) != 1) return false;
  if ((ntohl(parsed.s_addr) >> 24) != 127) return false;
  *address = parsed.s_addr;
  return true;
}

SimTcpServer::SimTcpServer(SimulatedProcessor& sim) : sim_(sim) {}

SimTcpServer::~SimTcpServer() { Stop(); }

bool SimTcpServer::Start(const std::string& host, std::uint16_t port, std::string* error) {
  const auto fail = [error](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  if (listener_ >= 0) return fail("already serving");
  std::uint32_t address = 0;
  if (!SimParseLoopbackHost(host, &address)) return fail("not a loopback address: " + host);
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return fail(std::string("socket: ") + std::strerror(errno));
  const int on = 1;
  // Lets a restarted server bind a port whose earlier connections still linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = address;
  sa.sin_port = htons(port);
  socklen_t length = sizeof sa;
  // getsockname fills in the port the system chose when port 0 was asked for.
  if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &length) != 0) {
    // errno is saved first because close may overwrite it.
    const std::string why = std::strerror(errno);
    close(fd);
    return fail("listen on " + host + ": " + why);
  }
  listener_ = fd;
  port_ = ntohs(sa.sin_port);
  stopping_ = false;
  loop_.Watch(listener_, POLLIN, [this](short) { Accept(); });
  // On failure the listener is undone, so listener_ < 0 again means not serving and Start may be
  // retried.
  if (!loop_.Start(error)) {
    loop_.Unwatch(listener_);
    close(listener_);
    listener_ = -1;
    return false;
  }
  return true;
}

void SimTcpServer::Stop() {
  if (listener_ < 0) return;
  stopping_ = true;  // a write waiting for room gives up
  loop_.Stop();
  // Done after the loop has stopped, so no Serve runs on these descriptors meanwhile.
  for (auto& [fd, session] : clients_) {
    loop_.Unwatch(fd);
    close(fd);
  }
  clients_.clear();
  loop_.Unwatch(listener_);
  close(listener_);
  listener_ = -1;
  std::lock_guard lock(countMutex_);
  // acceptedCount_ is kept, so WaitForAccepted counts across restarts.
  clientCount_ = 0;
}

void SimTcpServer::DropClients() {
  // CloseClient erases the entry, so taking begin() each time empties the map; reset makes each
  // peer see the link break.
  loop_.Run([this] {
    while (!clients_.empty()) CloseClient(clients_.begin()->first, true);
  });
}

std::size_t SimTcpServer::ClientCount() const {
  std::lock_guard lock(countMutex_);
  return clientCount_;
}

bool SimTcpServer::WaitForAccepted(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(countMutex_);
  // Returns false if the timeout passes with fewer than count connections accepted in total.
  return accepted_.wait_for(lock, timeout, [&] { return acceptedCount_ >= count; });
}

void SimTcpServer::Accept() {
  while (true) {
    // The listener is non-blocking, so this loop takes every queued connection and stops when
    // accept4 fails.
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;  // nothing more waiting (or a connection that already went)
    // Small writes go out at once, as a processor's would: a reply paced or
    // split into pieces must not wait for the client's delayed
    // acknowledgement of the piece before.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    clients_[fd] = std::make_unique<SimStreamSession>(
        sim_, [this, fd](const std::uint8_t* data, std::size_t size) {
          return SimWriteAll(fd, data, size, true, stopping_);
        });
    loop_.Watch(fd, POLLIN, [this, fd](short) { Serve(fd); });
    // Counted under the mutex and announced so WaitForAccepted wakes.
    std::lock_guard lock(countMutex_);
    ++acceptedCount_;
    ++clientCount_;
    accepted_.notify_all();
  }
}

void SimTcpServer::Serve(int fd) {
  std::uint8_t buffer[4096];
  const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
  // A wake with nothing to read; wait for the next one.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  // Zero means the peer closed; a negative value here is a real error.
  if (n <= 0) {
    CloseClient(fd, false);
    return;
  }
  const auto it = clients_.find(fd);
  // Feed returns false once a write to this client failed, so the connection is dropped.
  if (it != clients_.end() && !it->second->Feed(buffer, static_cast<std::size_t>(n))) {
    CloseClient(fd, false);
  }
}

void SimTcpServer::CloseClient(int fd, bool reset) {
  if (reset) {
    // Abort rather than close in order: the peer sees the link break.
    const linger abort{1, 0};
    // A zero linger timeout makes close send a reset and discard unsent data.
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  }
  loop_.Unwatch(fd);
  // Erased before close so the map never holds a number the system may hand out again.
  clients_.erase(fd);
  close(fd);
  std::lock_guard lock(countMutex_);
  --clientCount_;
}

// Serves the simulated processor over TCP on a loopback address, one session
// per accepted connection, on its own thread.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tests/sim/sim_io_loop.h"
#include "tests/sim/sim_stream_session.h"
#include "tests/sim/simulated_processor.h"

// True for a dotted IPv4 loopback address (127.x.x.x) or "localhost"; fills
// the address in network order. Never asks a resolver.
bool SimParseLoopbackHost(const std::string& host, std::uint32_t* addressNetworkOrder);

class SimTcpServer {
 public:
  explicit SimTcpServer(SimulatedProcessor& sim);
  ~SimTcpServer();
  SimTcpServer(const SimTcpServer&) = delete;
  SimTcpServer& operator=(const SimTcpServer&) = delete;

  // Listens on host:port (port 0: a free port chosen by the system) and
  // starts serving. Refuses any host that is not a loopback address.
  bool Start(const std::string& host = "127.0.0.1", std::uint16_t port = 0,
             std::string* error = nullptr);
  std::uint16_t Port() const { return port_; }
  // Closes the listener and every connection and ends the thread.
  void Stop();
  // Resets every accepted connection at once, as a lost link; goes on
  // listening for new ones.
  void DropClients();
  std::size_t ClientCount() const;
  // Waits until at least count connections have been accepted in all.
  bool WaitForAccepted(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  void Accept();
  void Serve(int fd);
  void CloseClient(int fd, bool reset);

  SimulatedProcessor& sim_;
  SimIoLoop loop_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::map<int, std::unique_ptr<SimStreamSession>> clients_;  // loop thread only
  std::atomic<bool> stopping_{false};
  mutable std::mutex countMutex_;
  mutable std::condition_variable accepted_;
  std::size_t acceptedCount_ = 0;
  std::size_t clientCount_ = 0;
};

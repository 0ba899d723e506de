// Serves the simulated processor on a pseudo-terminal: the editor opens the
// slave path as if it were a serial port. Runs on its own thread.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "tests/sim/sim_io_loop.h"
#include "tests/sim/sim_stream_session.h"
#include "tests/sim/simulated_processor.h"

class SimPtyServer {
 public:
  explicit SimPtyServer(SimulatedProcessor& sim);
  ~SimPtyServer();
  SimPtyServer(const SimPtyServer&) = delete;
  SimPtyServer& operator=(const SimPtyServer&) = delete;

  // Opens a pseudo-terminal in raw mode and starts serving on it.
  bool Start(std::string* error = nullptr);
  // The path the serial side opens, e.g. /dev/pts/7; empty before Start.
  std::string SlavePath() const { return slavePath_; }
  // Ends serving and releases the terminal.
  void Stop();
  // Closes the terminal at once: whoever has the slave open sees the line
  // die (reads fail or report a hang-up), as when a cable is pulled.
  void Hangup();

 private:
  void Serve(short revents);
  void CloseTerminal();

  SimulatedProcessor& sim_;
  SimIoLoop loop_;
  int master_ = -1;
  int slaveKeeper_ = -1;  // keeps the line up while no one has the slave open
  std::string slavePath_;
  std::unique_ptr<SimStreamSession> session_;
  std::atomic<bool> stopping_{false};
  bool running_ = false;
};

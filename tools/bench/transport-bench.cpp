// transport-bench: request/reply round trips per second between a transport
// and the simulated processor, over loopback TCP (the network transport) and
// over a pseudo-terminal (the serial transport). Each request goes out only
// after the reply to the one before has been handled on the owner's thread,
// as the editor's level polling does.
//
//   transport-bench [round trips per link, default 5000]
//
// Opens sockets: run it in a loopback-only network namespace.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/net_transport.h"
#include "device/serial_transport.h"
#include "device/tcp_client_socket.h"
#include "tests/sim/sim_pty_server.h"
#include "tests/sim/sim_tcp_server.h"
#include "tests/transport/test_owner.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint8_t kId = 1;

struct Result {
  bool ok = false;
  int roundTrips = 0;
  double seconds = 0;
};

// Sends the level request `count` times, each from the handler of the reply
// before, and times the whole run.
Result Measure(LinkTransport& transport, TestOwner& owner, int count) {
  const Bytes request = LCmd::Encode(CM_MCS_CMD(kId, CMD_GET_LEVELS), 1);
  int answered = 0;
  owner.onFrame = [&](const Bytes&, uint32_t) {
    if (++answered < count) transport.SendCmd(request, LinkTransport::kQueueAppend);
  };
  // One round trip first, so that connecting costs nothing in the figure.
  transport.SendCmd(LCmd::Encode(CM_MCS_CMD(kId, CMD_HELLO), 1), LinkTransport::kQueueAppend);
  if (!owner.PumpUntil([&] { return owner.FrameCount() == 1; })) return {};
  owner.TakeFrames();
  answered = 0;
  const auto start = Clock::now();
  transport.SendCmd(request, LinkTransport::kQueueAppend);
  const bool ok = owner.PumpUntil([&] { return answered >= count; }, std::chrono::seconds(120));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  owner.onFrame = nullptr;
  return {ok && owner.Statuses().empty(), answered, seconds};
}

void Print(const char* link, const Result& r) {
  if (!r.ok) {
    std::printf("%-22s failed after %d round trips\n", link, r.roundTrips);
    return;
  }
  std::printf("%-22s %8.0f round trips/s  (%d in %.3f s, %.1f us each)\n", link,
              r.roundTrips / r.seconds, r.roundTrips, r.seconds, 1e6 * r.seconds / r.roundTrips);
}

Result OverTcp(SimulatedProcessor& sim, int count) {
  SimTcpServer server(sim);
  std::string error;
  if (!server.Start("127.0.0.1", 0, &error)) {
    std::fprintf(stderr, "tcp: %s\n", error.c_str());
    return {};
  }
  TestOwner owner;
  LNetProc transport(owner);
  TcpClientSocket socket;
  owner.netWrite = [&socket](const uint8_t* bytes, std::size_t length) {
    socket.Write(bytes, length);
  };
  std::mutex mutex;
  std::condition_variable changed;
  bool connected = false;
  NetSocketHandlers handlers;
  handlers.onConnected = [&] {
    std::lock_guard lock(mutex);
    connected = true;
    changed.notify_all();
  };
  handlers.onData = [&transport](const uint8_t* bytes, std::size_t length) {
    transport.Deliver(bytes, length);
  };
  if (!socket.Connect("127.0.0.1", server.Port(), handlers)) return {};
  {
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, std::chrono::seconds(10), [&] { return connected; })) return {};
  }
  if (!transport.Open()) return {};
  const Result r = Measure(transport, owner, count);
  socket.Close();
  transport.Close();
  return r;
}

Result OverPty(SimulatedProcessor& sim, int count) {
  SimPtyServer server(sim);
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "pty: %s\n", error.c_str());
    return {};
  }
  TestOwner owner;
  LCommProc transport(owner);
  if (!transport.Open(server.SlavePath())) return {};
  const Result r = Measure(transport, owner, count);
  transport.Close();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 5000;
  if (count <= 0) {
    std::fprintf(stderr, "usage: transport-bench [round trips per link]\n");
    return 2;
  }
  SimulatedProcessor sim(SimModel::Kestra());
  // The request log would only grow during a benchmark.
  sim.SetRequestObserver([&sim](const SimRequest&) {
    if (sim.RequestCount() > 1000) sim.ClearRequests();
  });
  const Result tcp = OverTcp(sim, count);
  Print("loopback TCP (LNet)", tcp);
  const Result pty = OverPty(sim, count);
  Print("pseudo-terminal (LComm)", pty);
  return tcp.ok && pty.ok ? 0 : 1;
}

// transport-bench: request/reply round trips between the editor's transports
// and the simulated processor, over loopback TCP (the network transport) and
// over a pseudo-terminal (the serial transport), through the path the main
// window uses: every socket read and every reply reaches the owner as a
// queued call into a Qt event loop, and the next request is sent from the
// handler of the reply before, as the level polling does.
//
// Beside it, in the same run, a raw client sends the same request frame to
// the same simulated processor over the same kind of link and reads the same
// reply, with no transport and no event loop: the floor the transport is
// measured against. Runs of the two alternate; each figure is the median of
// the runs.
//
//   transport-bench [round trips per run, default 2000] [runs, default 9]
//
// Opens sockets: run it in a loopback-only network namespace.
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/net_transport.h"
#include "device/serial_transport.h"
#include "device/tcp_client_socket.h"
#include "device/transport_owner.h"
#include "tests/sim/sim_pty_server.h"
#include "tests/sim/sim_tcp_server.h"
#include "tests/sim/simulated_processor.h"
#include "tools/bench/median.h"
#include "tools/bench/raw_links.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint8_t kId = 1;
constexpr auto kRunLimit = std::chrono::seconds(120);

// The owner as the main window is one: tasks are queued calls on this
// thread's event loop.
class QtOwner : public QObject, public TransportOwner {
 public:
  std::function<void()> onReply;
  std::function<void(const uint8_t*, std::size_t)> netWrite;
  bool linkFailed = false;

  void RunOnOwnerThread(std::function<void()> task) override {
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
  }
  uint8_t GetDeviceId() const override { return kId; }
  void HandleFrame(const std::vector<uint8_t>&, const std::vector<uint8_t>&, uint32_t) override {
    if (onReply) onReply();
  }
  void HandleLinkStatus(LinkStatus, uint32_t) override { linkFailed = true; }
  void NetWrite(const uint8_t* bytes, std::size_t length) override {
    if (netWrite) netWrite(bytes, length);
  }
};

// Runs the event loop until done() holds or the limit passes.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

// `count` round trips of `request`, each sent from the handler of the reply
// before. Seconds for all of them, or nothing when the link failed.
std::optional<double> TransportRun(LinkTransport& transport, QtOwner& owner, const Bytes& request,
                                   int count) {
  QEventLoop loop;
  int answered = 0;
  owner.onReply = [&] {
    if (++answered < count)
      transport.SendCmd(request, LinkTransport::kQueueAppend);
    else
      loop.quit();
  };
  QTimer::singleShot(kRunLimit, &loop, &QEventLoop::quit);
  const auto start = Clock::now();
  transport.SendCmd(request, LinkTransport::kQueueAppend);
  loop.exec();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  owner.onReply = nullptr;
  if (answered < count || owner.linkFailed) return std::nullopt;
  return seconds;
}

// The raw client: writes the request whole, reads until the reply frame is
// complete (its length byte plus eight).
std::optional<double> RawRun(int fd, const Bytes& request, int count, std::size_t* replySize) {
  std::vector<uint8_t> buffer(512);
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
      return std::nullopt;
    std::size_t have = 0;
    while (have < 5 || have < std::size_t{buffer[4]} + 8) {
      const ssize_t n = read(fd, buffer.data() + have, buffer.size() - have);
      if (n <= 0) return std::nullopt;
      have += static_cast<std::size_t>(n);
    }
    *replySize = have;
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Figures {
  std::vector<double> transportUs;  // per round trip, one per run
  std::vector<double> rawUs;
  std::size_t replySize = 0;
};

void Print(const char* transportName, const char* rawName, const Figures& f) {
  const auto line = [](const char* path, const std::vector<double>& us) {
    const auto [low, high] = std::minmax_element(us.begin(), us.end());
    std::printf("%-22s median %7.1f us a round trip (%6.0f/s), runs %.1f..%.1f us\n", path,
                Median(us), 1e6 / Median(us), *low, *high);
  };
  line(transportName, f.transportUs);
  line(rawName, f.rawUs);
  std::printf("  transport / raw: %.2f\n", Median(f.transportUs) / Median(f.rawUs));
}

// Alternates transport runs and raw runs over one link of each.
bool Alternate(LinkTransport& transport, QtOwner& owner, int rawFd, const Bytes& request,
               int count, int runs, Figures* f) {
  // One round trip of each first, so that connecting costs nothing.
  if (!TransportRun(transport, owner, LCmd::Encode(CM_MCS_CMD(kId, CMD_HELLO), 1), 1) ||
      !RawRun(rawFd, request, 1, &f->replySize)) {
    return false;
  }
  for (int run = 0; run < runs; ++run) {
    const auto viaTransport = TransportRun(transport, owner, request, count);
    const auto raw = RawRun(rawFd, request, count, &f->replySize);
    if (!viaTransport || !raw) return false;
    f->transportUs.push_back(1e6 * *viaTransport / count);
    f->rawUs.push_back(1e6 * *raw / count);
  }
  return true;
}

bool OverTcp(SimulatedProcessor& sim, const Bytes& request, int count, int runs, Figures* f) {
  SimTcpServer server(sim);
  std::string error;
  if (!server.Start("127.0.0.1", 0, &error)) {
    std::fprintf(stderr, "tcp: %s\n", error.c_str());
    return false;
  }
  QtOwner owner;
  LNetProc transport(owner);
  TcpClientSocket socket;
  owner.netWrite = [&socket](const uint8_t* bytes, std::size_t length) {
    socket.Write(bytes, length);
  };
  bool connected = false;
  NetSocketHandlers handlers;
  handlers.onConnected = [&] { owner.RunOnOwnerThread([&connected] { connected = true; }); };
  // As the main window does: each read is handed to the owner's thread,
  // which gives it to the transport.
  handlers.onData = [&](const uint8_t* bytes, std::size_t length) {
    owner.RunOnOwnerThread([&transport, data = Bytes(bytes, bytes + length)] {
      transport.Deliver(data.data(), data.size());
    });
  };
  if (!socket.Connect("127.0.0.1", server.Port(), handlers)) return false;
  if (!RunUntil([&] { return connected; }, std::chrono::seconds(10)) || !transport.Open())
    return false;

  const int raw = ConnectRaw(server.Port());
  const bool ok = raw >= 0 && Alternate(transport, owner, raw, request, count, runs, f);
  if (raw >= 0) close(raw);
  transport.Close();
  socket.Close();
  return ok;
}

bool OverPty(SimulatedProcessor& sim, const Bytes& request, int count, int runs, Figures* f) {
  // One terminal for the transport, another for the raw client: two readers
  // on one terminal would take each other's replies.
  SimPtyServer forTransport(sim);
  SimPtyServer forRaw(sim);
  std::string error;
  if (!forTransport.Start(&error) || !forRaw.Start(&error)) {
    std::fprintf(stderr, "pty: %s\n", error.c_str());
    return false;
  }
  QtOwner owner;
  LCommProc transport(owner);
  if (!transport.Open(forTransport.SlavePath())) return false;
  const int raw = OpenRawTerminal(forRaw.SlavePath());
  const bool ok = raw >= 0 && Alternate(transport, owner, raw, request, count, runs, f);
  if (raw >= 0) close(raw);
  transport.Close();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
  if (count <= 0 || runs <= 0) {
    std::fprintf(stderr, "usage: transport-bench [round trips per run] [runs]\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  SimulatedProcessor sim(SimModel::Kestra());
  // The request log would only grow during a benchmark.
  sim.SetRequestObserver([&sim](const SimRequest&) {
    if (sim.RequestCount() > 1000) sim.ClearRequests();
  });
  // The level poll, the request the editor repeats most.
  const Bytes request = LCmd::Encode(CM_MCS_CMD(kId, CMD_GET_LEVELS), 1);

  Figures tcp, pty;
  const bool tcpOk = OverTcp(sim, request, count, runs, &tcp);
  const bool ptyOk = OverPty(sim, request, count, runs, &pty);
  std::printf("level poll: request %zu bytes, reply %zu bytes; %d runs of %d round trips, "
              "transport and raw client alternating\n",
              request.size(), std::max(tcp.replySize, pty.replySize), runs, count);
  if (tcpOk) {
    std::printf("loopback TCP\n");
    Print("  LNetProc, Qt owner", "  raw socket", tcp);
  } else {
    std::printf("loopback TCP: failed\n");
  }
  if (ptyOk) {
    std::printf("pseudo-terminal\n");
    Print("  LCommProc, Qt owner", "  raw terminal", pty);
  } else {
    std::printf("pseudo-terminal: failed\n");
  }
  return tcpOk && ptyOk ? 0 : 1;
}

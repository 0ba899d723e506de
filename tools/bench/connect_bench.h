// Connecting to the simulated processor as the editor does at start-up, over
// TCP on 127.0.0.1 and over a pseudo-terminal, timed from the main window's
// creation: to the identification, and to the end of the state read
// (online). The state read alone is timed from the processor's receipt of
// the preset-flags request to the end of the read.
//
// Each run also counts the requests the processor received, and a raw
// client then replays the state read's requests over the same kind of link,
// each sent when the reply to the one before is in, with no editor around
// them: the floor the editor's state read is measured against. Figures are
// medians of the runs, with their spread.
//
//   connect-bench[-2x6] [--runs N] [--baud B]
//
// --baud paces the simulated processor as a serial line at B baud (requests
// and replies, ten bits a byte). Run it in the loopback-only namespace with
// QT_QPA_PLATFORM=offscreen.
#pragma once
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "app/fm_main.h"
#include "app/scripted_dialog_service.h"
#include "device/command_codes.h"
#include "device/lcmd.h"
#include "model_config.h"
#include "qt_test_app.h"
#include "tests/sim/sim_pty_server.h"
#include "tests/sim/sim_tcp_server.h"
#include "tests/sim/simulated_processor.h"
#include "tools/bench/median.h"
#include "tools/bench/raw_links.h"

namespace connect_bench {

using Clock = std::chrono::steady_clock;

struct Times {
  double identifiedMs;
  double onlineMs;
  double readMs;
  std::size_t requestsToOnline;
  std::vector<SimRequest> readRequests;  // the state read's, in order
};

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// "median M ms (runs a..b)"
inline std::string Spread(const std::vector<double>& ms) {
  const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
  char text[96];
  std::snprintf(text, sizeof text, "median %.1f ms (runs %.1f..%.1f)", Median(ms), *low, *high);
  return text;
}

// A request frame as the editor's codec writes it.
class RequestRecord : public LCmd {
 public:
  explicit RequestRecord(const SimRequest& request) : LCmd(request.deviceId, request.code) {
    for (uint8_t b : request.payload) Append(b);
  }
};

// Sends each request when the reply to the one before is complete (its
// length byte plus eight). Milliseconds for all, or nothing on a failure;
// `bytes` gets the bytes that crossed the link both ways.
inline std::optional<double> Replay(int fd, const std::vector<SimRequest>& requests,
                                    std::size_t* bytes) {
  *bytes = 0;
  std::vector<Bytes> frames;
  for (const SimRequest& request : requests) frames.push_back(LCmd::Encode(RequestRecord(request), 1));
  uint8_t buffer[512];
  const Clock::time_point start = Clock::now();
  for (const Bytes& frame : frames) {
    if (write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size()))
      return std::nullopt;
    std::size_t have = 0;
    while (have < 5 || have < std::size_t{buffer[4]} + 8) {
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, 5000) <= 0) return std::nullopt;
      const ssize_t n = read(fd, buffer + have, sizeof buffer - have);
      if (n <= 0) return std::nullopt;
      have += static_cast<std::size_t>(n);
    }
    *bytes += frame.size() + have;
  }
  return Ms(Clock::now() - start);
}

// One start of the editor against `sim`, reached over TCP (tcpPort) or the
// serial port `serialPath`.
inline bool RunOnce(SimulatedProcessor& sim, uint16_t tcpPort, const std::string& serialPath,
                    Times& times) {
  // The observer runs on the processor's thread.
  std::mutex mutex;
  Clock::time_point flagsAt{};
  std::vector<SimRequest> received;
  std::size_t readFrom = 0;
  sim.SetRequestObserver([&](const SimRequest& request) {
    std::lock_guard lock(mutex);
    if (request.code == CMD_GET_PRESET_FLAGS && flagsAt == Clock::time_point{}) {
      flagsAt = Clock::now();
      readFrom = received.size();
    }
    received.push_back(request);
  });
  MainWindowConfig config;
  config.endpoints.deviceAddress = tcpPort ? "127.0.0.1" : "";
  config.endpoints.devicePort = tcpPort;
  config.endpoints.localAddress = "127.0.0.1";
  config.endpoints.discoveryTargets = {"127.0.0.1"};
  config.endpoints.discoveryPort = 9;
  config.endpoints.discoveryListenPort = 0;
  config.serialPorts = [serialPath] {
    return serialPath.empty() ? std::vector<std::string>{} : std::vector<std::string>{serialPath};
  };
  ScriptedDialogService* dialogs = nullptr;
  config.dialogs = [&](MainWindowServices& services) {
    auto service = std::make_unique<ScriptedDialogService>(services);
    dialogs = service.get();
    return service;
  };

  const Clock::time_point start = Clock::now();
  auto main = std::make_unique<TfmMain>(std::move(config));
  main->show();
  Clock::time_point identified{};
  const bool online = waitUntil(
      [&] {
        if (identified == Clock::time_point{} && main->IsIdentified()) identified = Clock::now();
        return main->IsIdentified() && main->IsLevelPolling() && !dialogs->progress().visible;
      },
      30000);
  const Clock::time_point end = Clock::now();
  {
    std::lock_guard lock(mutex);
    times.identifiedMs = Ms(identified - start);
    times.onlineMs = Ms(end - start);
    times.readMs = Ms(end - flagsAt);
    times.requestsToOnline = received.size();
    times.readRequests.assign(received.begin() + static_cast<long>(readFrom), received.end());
  }
  // Closing the editor sends what it sends on closing: not part of the read.
  main.reset();
  sim.SetRequestObserver(nullptr);
  return online;
}

inline int Run(int runs, unsigned baud) {
  testApp();
  SimulatedProcessor sim(*SimModel::FromName(model::kBuildName));
  sim.FillPresets(30);
  SimFaults pace;
  pace.baud = baud;
  sim.SetFaults(pace);
  SimTcpServer tcp(sim);
  SimPtyServer pty(sim);
  SimPtyServer rawPty(sim);  // the raw client's own terminal
  if (!tcp.Start("127.0.0.1", 0) || !pty.Start() || !rawPty.Start()) {
    std::fprintf(stderr, "cannot start the simulated processor\n");
    return 1;
  }
  struct Link {
    const char* name;
    uint16_t port;
    std::string path;
  };
  std::printf("%s against the simulated processor with 30 stored presets, %s; %d runs\n",
              model::kProgramName,
              baud ? ("replies paced at " + std::to_string(baud) + " baud").c_str()
                   : "no line pacing",
              runs);
  for (const Link& link : {Link{"tcp", tcp.Port(), ""}, Link{"serial", 0, pty.SlavePath()}}) {
    const int rawFd = link.port ? ConnectRaw(link.port) : OpenRawTerminal(rawPty.SlavePath());
    if (rawFd < 0) {
      std::fprintf(stderr, "%s: the raw client cannot connect\n", link.name);
      return 1;
    }
    std::vector<double> identified, online, read, replayed;
    std::size_t toOnline = 0, inRead = 0, readBytes = 0;
    for (int i = 0; i < runs; ++i) {
      Times times{};
      if (!RunOnce(sim, link.port, link.path, times)) {
        std::fprintf(stderr, "%s: run %d did not come online\n", link.name, i);
        close(rawFd);
        return 1;
      }
      const std::optional<double> replay = Replay(rawFd, times.readRequests, &readBytes);
      if (!replay) {
        std::fprintf(stderr, "%s: run %d: the raw replay got no reply\n", link.name, i);
        close(rawFd);
        return 1;
      }
      identified.push_back(times.identifiedMs);
      online.push_back(times.onlineMs);
      read.push_back(times.readMs);
      replayed.push_back(*replay);
      toOnline = std::max(toOnline, times.requestsToOnline);
      inRead = std::max(inRead, times.readRequests.size());
    }
    close(rawFd);
    std::printf("%s: %zu requests from start to online, %zu of them in the state read "
                "(%zu bytes both ways)\n",
                link.name, toOnline, inRead, readBytes);
    std::printf("  start to identified %s, start to online %s\n", Spread(identified).c_str(),
                Spread(online).c_str());
    std::printf("  state read %s\n", Spread(read).c_str());
    std::printf("  raw client replaying the state read %s\n", Spread(replayed).c_str());
    std::printf("  state read / raw replay: %.2f\n", Median(read) / Median(replayed));
  }
  return 0;
}

// connect-bench [--runs N] [--baud B]
inline int Main(int argc, char** argv) {
  int runs = 7;
  unsigned baud = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const char* value = i + 1 < argc ? argv[++i] : "";
    const char* end = value + std::strlen(value);
    bool good = false;
    if (arg == "--runs") {
      const auto r = std::from_chars(value, end, runs);
      good = r.ec == std::errc() && r.ptr == end && runs > 0;
    } else if (arg == "--baud") {
      const auto r = std::from_chars(value, end, baud);
      good = r.ec == std::errc() && r.ptr == end && baud >= 300;
    }
    if (!good) {
      std::fprintf(stderr, "usage: %s [--runs N] [--baud B]\n", argv[0]);
      return 2;
    }
  }
  return Run(runs, baud);
}

}  // namespace connect_bench

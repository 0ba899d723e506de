// Connecting to the simulated processor as the editor does at start-up, over
// TCP on 127.0.0.1 and over a pseudo-terminal, timed from the main window's
// creation: to the identification, and to the end of the state read
// (online). The state read alone is timed from the processor's receipt of
// the preset-flags request to the end of the read. Run it in the
// loopback-only namespace with QT_QPA_PLATFORM=offscreen.
#pragma once
#include <QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/fm_main.h"
#include "app/scripted_dialog_service.h"
#include "device/command_codes.h"
#include "model_config.h"
#include "qt_test_app.h"
#include "tests/sim/sim_pty_server.h"
#include "tests/sim/sim_tcp_server.h"
#include "tests/sim/simulated_processor.h"

namespace connect_bench {

using Clock = std::chrono::steady_clock;

struct Times {
  double identifiedMs;
  double onlineMs;
  double readMs;
};

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One start of the editor against `sim`, reached over TCP (tcpPort) or the
// serial port `serialPath`.
inline bool RunOnce(SimulatedProcessor& sim, uint16_t tcpPort, const std::string& serialPath,
                    Times& times) {
  std::atomic<int64_t> flagsAt{0};
  sim.SetRequestObserver([&](const SimRequest& request) {
    if (request.code == CMD_GET_PRESET_FLAGS)
      flagsAt = Clock::now().time_since_epoch().count();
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
  sim.SetRequestObserver(nullptr);
  if (!online) return false;
  times.identifiedMs = Ms(identified - start);
  times.onlineMs = Ms(end - start);
  times.readMs = Ms(end - Clock::time_point(Clock::duration(flagsAt.load())));
  return true;
}

inline int Run(int runs) {
  testApp();
  SimulatedProcessor sim(*SimModel::FromName(model::kBuildName));
  sim.FillPresets(30);
  SimTcpServer tcp(sim);
  SimPtyServer pty(sim);
  if (!tcp.Start("127.0.0.1", 0) || !pty.Start()) {
    std::fprintf(stderr, "cannot start the simulated processor\n");
    return 1;
  }
  struct Link {
    const char* name;
    uint16_t port;
    std::string path;
  };
  for (const Link& link : {Link{"tcp", tcp.Port(), ""}, Link{"serial", 0, pty.SlavePath()}}) {
    std::vector<double> identified, online, read;
    for (int i = 0; i < runs; ++i) {
      Times times{};
      if (!RunOnce(sim, link.port, link.path, times)) {
        std::fprintf(stderr, "%s: run %d did not come online\n", link.name, i);
        return 1;
      }
      identified.push_back(times.identifiedMs);
      online.push_back(times.onlineMs);
      read.push_back(times.readMs);
    }
    std::printf("%s %s: start to identified median %.1f ms, start to online median %.1f ms, "
                "state read median %.1f ms (%d runs)\n",
                model::kProgramName, link.name, Median(identified), Median(online), Median(read),
                runs);
  }
  return 0;
}

}  // namespace connect_bench

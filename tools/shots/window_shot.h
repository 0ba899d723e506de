// Renders the main window to PNG files, connected to a simulated processor
// over TCP on 127.0.0.1 with live levels, and the connect dialog while it
// scans. Not a benchmark: a look at the windows.
//   main-window-shot-4x8 [folder]   (default: the current folder)
// Run it in the loopback-only namespace with QT_QPA_PLATFORM=offscreen.
#pragma once
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "app/fm_main.h"
#include "app/scripted_dialog_service.h"
#include "model_config.h"
#include "qt_test_app.h"
#include "tests/sim/sim_tcp_server.h"
#include "tests/sim/simulated_processor.h"

namespace window_shot {

inline bool Save(QWidget& widget, const QString& path) {
  const bool ok = widget.grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
  return ok;
}

inline int Main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testApp();
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  const QString prefix = folder + "/" + model::kProgramName;

  SimulatedProcessor sim(*SimModel::FromName(model::kBuildName));
  sim.FillPresets(5);
  sim.SetCurrentPreset(4);
  sim.SetImage(sim.Preset(4));
  for (int ch = 0; ch < sim.Model().Channels(); ++ch)
    sim.SetChannelLevel(ch, static_cast<uint8_t>(0x08 << (ch % 5)), 0x00, 0x00);
  sim.SetLimiterMask(0x05);
  SimTcpServer tcp(sim);
  if (!tcp.Start("127.0.0.1", 0)) return 1;

  MainWindowConfig config;
  config.endpoints.deviceAddress = "127.0.0.1";
  config.endpoints.devicePort = tcp.Port();
  config.endpoints.localAddress = "127.0.0.1";
  config.endpoints.discoveryTargets = {"127.0.0.1"};
  config.endpoints.discoveryPort = 9;
  config.endpoints.discoveryListenPort = 0;
  config.serialPorts = [] { return std::vector<std::string>{}; };
  ScriptedDialogService* dialogs = nullptr;
  config.dialogs = [&](MainWindowServices& services) {
    auto service = std::make_unique<ScriptedDialogService>(services);
    dialogs = service.get();
    return service;
  };
  TfmMain main(std::move(config));
  main.show();
  waitUntil([&] { return main.ConnectDialog().isVisible(); }, 5000);
  Save(main.ConnectDialog(), prefix + "-connect.png");
  if (!waitUntil([&] { return main.IsLevelPolling() && !main.ConnectDialog().isVisible(); }, 20000)) {
    std::fprintf(stderr, "did not come online\n");
    return 1;
  }
  serveEvents(1200);  // a few level replies
  return Save(main, prefix + "-online.png") ? 0 : 1;
}

}  // namespace window_shot

// Renders the main window to PNG files, connected to a simulated processor
// over TCP on 127.0.0.1 that holds a program with non-default values and
// reports live levels: in English, then in Chinese after a click on the
// language menu; and the connect dialog while it scans. Not a benchmark: a
// look at the windows.
//   main-window-shot-4x8 [folder]   (default: the current folder)
// writes editor-4x8-connect.png, editor-4x8-en.png and editor-4x8-zh.png.
// Run it in the loopback-only namespace with QT_QPA_PLATFORM=offscreen.
#pragma once
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "app/channel_strips.h"
#include "app/fm_main.h"
#include "app/main_panel.h"
#include "app/scripted_dialog_service.h"
#include "controls/level_bar.h"
#include "tests/device/recording_host.h"
#include "model_config.h"
#include "qt_test_app.h"
#include "sample_program.h"
#include "tests/sim/sim_tcp_server.h"
#include "tests/sim/simulated_processor.h"

namespace window_shot {

inline bool Save(QWidget& widget, const QString& path) {
  const bool ok = widget.grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
  return ok;
}

// The sample program as the processor's current program, its levels and
// limiters as what it reports.
inline void PrepareProcessor(SimulatedProcessor& sim) {
  sim.FillPresets(5);
  sim.SetCurrentPreset(4);
  RecordingHost host;
  host.uiSync = true;
  LUnitControl program(host);
  sample::FillSampleProgram(program);
  const auto& image = program.GetImage().Data();
  sim.SetImage(Bytes(image.begin(), image.end()));
  const std::vector<uint8_t> levels = sample::SampleLevelReply();
  for (int ch = 0; ch < model::kChannelCount; ++ch)
    sim.SetChannelLevel(ch, levels[3 * ch], levels[3 * ch + 1], levels[3 * ch + 2]);
  sim.SetLimiterMask(levels.back());
}

inline int Main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testApp();
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(folder);
  const QString prefix = folder + "/" + model::kProgramName;

  SimulatedProcessor sim(*SimModel::FromName(model::kBuildName));
  PrepareProcessor(sim);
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
  config.dialogs = [&](MainWindowServices& services) {
    return std::make_unique<ScriptedDialogService>(services);
  };
  TfmMain main(std::move(config));
  main.show();
  waitUntil([&] { return main.ConnectDialog().isVisible(); }, 5000);
  bool ok = Save(main.ConnectDialog(), prefix + "-connect.png");
  // Online once the levels the processor reports stand on the meters.
  const auto metersLive = [&] {
    return main.IsLevelPolling() && !main.ConnectDialog().isVisible() &&
           main.Panel().Strips().Strip(0).level->position() > 0;
  };
  if (!waitUntil(metersLive, 20000)) {
    std::fprintf(stderr, "did not come online\n");
    return 1;
  }
  ok = Save(main, prefix + "-en.png") && ok;
  QAction* chinese = main.findChild<QAction*>("ChineseSimplified");
  if (!chinese) return 1;
  chinese->trigger();
  serveEvents(400);  // a level reply or so under the new captions
  ok = Save(main, prefix + "-zh.png") && ok;
  return ok ? 0 : 1;
}

}  // namespace window_shot

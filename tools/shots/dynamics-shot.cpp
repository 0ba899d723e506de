// The noise-gate window of input A and the compressor window of output 5 of
// one model as PNG files, online with a simulated processor on 127.0.0.1
// whose levels drive their meters and whose limiter drives the lamp: in
// English and, after a click on the language menu, in Chinese.
//   dynamics-shot-4x8 [folder]   writes dynamics-4x8-{gate,comp}-{en,zh}.png
// Run it in the loopback-only namespace with QT_QPA_PLATFORM=offscreen.
#include "app/editor_windows.h"
#include "editors/input/gate_editor_window.h"
#include "editors/output/comp_editor_window.h"
#include "window_shot.h"

namespace {

constexpr int kOut5 = model::kInputCount + 4;

// Dynamics worth looking at: a gate at -60 dB, a 4:1 compressor at -20 dB
// with a 6 dB knee on output 5 (whose limiter the sample reports acting).
void SetDynamics(SimulatedProcessor& sim) {
  RecordingHost host;
  host.uiSync = true;
  LUnitControl program(host);
  program.ReplaceImage(PresetImage::FromBytes(sim.Image()));
  program.SetGate(0, GateParams{4, 199, 49, 60});
  program.SetComp(kOut5, CompParams{9, 6, 19, 299, 140});
  const auto& data = program.GetImage().Data();
  sim.SetImage(Bytes(data.begin(), data.end()));
}

bool WaitEditorMeters(TfmMain& main) {
  return waitUntil(
      [&] {
        return main.Editors().Gate(0)->LevelPosition() > 0 &&
               main.Editors().Comp(kOut5)->LevelPosition() > 0 &&
               main.Editors().Comp(kOut5)->LimitPosition() == 100;
      },
      20000);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testApp();
  const QString prefix = window_shot::OutputFolder(argc, argv) + "/dynamics-" + model::kBuildName;

  SimulatedProcessor sim(*SimModel::FromName(model::kBuildName));
  window_shot::PrepareProcessor(sim);
  SetDynamics(sim);
  SimTcpServer tcp(sim);
  if (!tcp.Start("127.0.0.1", 0)) return 1;

  TfmMain main(window_shot::ConfigFor(tcp.Port()));
  main.show();
  if (!window_shot::WaitMetersLive(main) || !WaitEditorMeters(main)) return 1;
  GateEditorWindow& gate = *main.Editors().Gate(0);
  CompEditorWindow& comp = *main.Editors().Comp(kOut5);
  gate.ShowToFront();
  comp.ShowToFront();
  serveEvents(100);
  bool ok = window_shot::Save(gate, prefix + "-gate-en.png");
  ok = window_shot::Save(comp, prefix + "-comp-en.png") && ok;
  QAction* chinese = main.findChild<QAction*>("ChineseSimplified");
  if (!chinese) return 1;
  chinese->trigger();
  serveEvents(400);
  ok = window_shot::Save(gate, prefix + "-gate-zh.png") && ok;
  ok = window_shot::Save(comp, prefix + "-comp-zh.png") && ok;
  return ok ? 0 : 1;
}

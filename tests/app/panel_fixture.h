// The main window's panel over a model on a recording host, without the main
// window: the fixture is the panel's host and the model's host at once, so
// the send-suppress flag the panel sets is the one the model reads.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/language_table.h"
#include "app/main_panel.h"
#include "app/main_panel_host.h"
#include "device/unit_control.h"
#include "tests/device/recording_host.h"

// An editor window that logs what the main window asks of it.
struct LoggingWindow : EditorTarget {
  std::string name;
  std::vector<std::string>* log;
  // Both start at values the meter setters replace, so a test can tell whether a meter call
  // reached this window.
  float level = 1000.0f;
  float limit = -1.0f;
  int loads = 0;
  int shows = 0;
  // The log is not owned: every window points at the fixture's one log, so calls to different
  // windows keep their relative order.
  LoggingWindow(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void UpdateLanguage() override { log->push_back("lang " + name); }
  void LoadFromUnitControl(LUnitControl&) override {
    ++loads;
    log->push_back("load " + name);
  }
  void SetLevelMeter(float db) override { level = db; }
  void SetLimitMeter(float value) override { limit = value; }
  void ShowEditor() override { ++shows; }
};

struct PanelFixture : MainPanelHost, RecordingHost {
  LanguageTable table;
  // The model's host is this fixture, so the uiSync flag the panel sets through setUiSync is the
  // same RecordingHost flag the model reads.
  LUnitControl model{*this};
  bool connected = false;
  int ackState = 0;
  std::vector<std::string> log;  // editor windows, companions and host calls
  std::vector<std::pair<int, QString>> nameDialogs;
  EditorTargets windows;
  std::vector<std::unique_ptr<LoggingWindow>> owned;
  std::unique_ptr<MainPanel> panel;

  PanelFixture() {
    // Makes a window that logs into the shared log, keeps it alive in owned and registers its raw
    // pointer under the kind and channel.
    auto add = [&](EditorKind kind, int ch, std::string name) {
      owned.push_back(std::make_unique<LoggingWindow>(std::move(name), &log));
      windows.Register(kind, ch, owned.back().get());
    };
    for (int ch = 0; ch < model::kChannelCount; ++ch) {
      // Input channels are marked by letter from their index (channel 0 gives "gateA"), outputs by
      // SideIndex plus one (SideIndex 0 gives "peqOut1").
      const std::string mark = IsInputChannel(ch) ? std::string(1, char('A' + ch))
                                                  : std::to_string(SideIndex(ch) + 1);
      if (IsInputChannel(ch)) {
        add(EditorKind::Gate, ch, "gate" + mark);
        add(EditorKind::InputPeq, ch, "peqIn" + mark);
      } else {
        add(EditorKind::OutputPeq, ch, "peqOut" + mark);
        add(EditorKind::Comp, ch, "comp" + mark);
      }
    }
    // The two delay windows are registered once, both under channel 0.
    add(EditorKind::InputDelay, 0, "inDelay");
    add(EditorKind::OutputDelay, 0, "outDelay");
    windows.matrixUpdateButtons = [this] { log.push_back("matrix"); };
    // Meter values go to maps keyed by channel rather than the log, so a later value for a channel
    // replaces the earlier one.
    windows.matrixSetLevelMeter = [this](int ch, double db) { matrixLevels[ch] = db; };
    windows.matrixSetLimitMeter = [this](int ch, int v) { matrixLimits[ch] = v; };
    windows.linkShowMask = [this](int ch, uint16_t mask) {
      log.push_back("link " + std::to_string(ch) + "=" + std::to_string(mask));
    };
    windows.testShowSource = [this](uint16_t s, uint16_t f) {
      log.push_back("test " + std::to_string(s) + "/" + std::to_string(f));
    };
    // The panel is built last, after every window and callback is in the registry it is given.
    panel = std::make_unique<MainPanel>(*this, windows);
  }
  std::map<int, double> matrixLevels;
  std::map<int, int> matrixLimits;

  LoggingWindow* Window(EditorKind kind, int ch) {
    // The cast holds because every target registered by this fixture is a LoggingWindow.
    return static_cast<LoggingWindow*>(windows.Find(kind, ch));
  }
  ChannelStrip& Strip(int ch) { return panel->Strips().Strip(ch); }

  // MainPanelHost
  LUnitControl& unitControl() override { return model; }
  bool isConnected() const override { return connected; }
  bool uiSync() const override { return RecordingHost::uiSync; }
  void setUiSync(bool on) override { RecordingHost::uiSync = on; }
  uint8_t deviceId() const override { return RecordingHost::deviceId; }
  void sendCommand(const LCmd& record, int queueFlag) override { SendCommand(record, queueFlag, 1); }
  void setAckState(int state) override { ackState = state; }
  void stopLevelPolling() override { log.push_back("stopLevelPolling"); }
  void focusMenuLink() override { log.push_back("focusMenuLink"); }
  // Calls back into the panel, so it works only once the constructor has made the panel.
  void refreshAll() override { panel->RefreshAll(); }
  QString languageText(const char* key) const override { return table.GetLanguageText(key); }
  void showPresetLabels() override { log.push_back("presetLabels"); }
  void openChannelNameDialog(int ch, const QString& name) override { nameDialogs.push_back({ch, name}); }
};

// Main-window settings for tests: every address on loopback, the serial
// ports the test names, and dialogs and file dialogs answered from a script.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/main_window_config.h"
#include "app/scripted_dialog_service.h"
#include "app/scripted_file_chooser.h"

// Where the scripted parts end up once the main window has built them.
struct ScriptedParts {
  ScriptedDialogService* dialogs = nullptr;
  ScriptedFileChooser* files = nullptr;
};

// Loopback only; discovery goes to 127.0.0.1:discoveryPort (9 discards it).
// No device address, no serial port and no scan at start unless the test
// sets them.
inline MainWindowConfig LoopbackConfig(uint16_t discoveryPort = 9) {
  MainWindowConfig config;
  config.endpoints.deviceAddress = "";
  config.endpoints.localAddress = "127.0.0.1";
  config.endpoints.discoveryTargets = {"127.0.0.1"};
  config.endpoints.discoveryPort = discoveryPort;
  config.endpoints.discoveryListenPort = 0;
  config.serialPorts = [] { return std::vector<std::string>{}; };
  config.connectAtStart = false;
  return config;
}

// The dialogs and file dialogs of `config` answered from a script; `parts`
// must outlive the main window built from it.
inline void UseScriptedDialogs(MainWindowConfig& config, ScriptedParts& parts) {
  config.dialogs = [&parts](MainWindowServices& services) {
    auto service = std::make_unique<ScriptedDialogService>(services);
    parts.dialogs = service.get();
    return service;
  };
  config.fileChooser = [&parts](QWidget&) {
    auto chooser = std::make_unique<ScriptedFileChooser>();
    parts.files = chooser.get();
    return chooser;
  };
}

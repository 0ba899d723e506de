// What the main window takes from outside when it is built: the addresses and
// ports of the links, the HID backend, the list of serial ports and the
// dialog service. The program uses the defaults; tests point every address at
// 127.0.0.1, hand in a fake HID backend and their own serial ports, and answer
// the dialogs from a script.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/link_endpoints.h"

class DialogService;
class HidBackend;
class MainWindowServices;

struct MainWindowConfig {
  LinkEndpoints endpoints;
  // Not owned; must outlive the main window. Null: the editor has no USB.
  HidBackend* hidBackend = nullptr;
  // The serial ports the connect scan tries, in order. Unset: the system's.
  std::function<std::vector<std::string>()> serialPorts;
  // Builds the dialog service. Unset: the real windows.
  std::function<std::unique_ptr<DialogService>(MainWindowServices&)> dialogs;
  // 300 ms after it is shown the main window opens the connect dialog and
  // scans; benchmarks of the bare start-up switch that off.
  bool connectAtStart = true;
};

// What the main window takes from outside when it is built: the addresses and
// ports of the links, the HID backend, the list of serial ports, the dialog
// service and the file dialogs. The program uses the defaults; tests point
// every address at 127.0.0.1, hand in a fake HID backend and their own serial
// ports, and answer the dialogs and the file dialogs from a script.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/link_endpoints.h"

class DialogService;
class FileChooser;
class HidBackend;
class MainWindowServices;
class QWidget;

struct MainWindowConfig {
  LinkEndpoints endpoints;
  // Not owned; must outlive the main window. Null: the editor has no USB.
  HidBackend* hidBackend = nullptr;
  // The serial ports the connect scan tries, in order. Unset: the system's.
  std::function<std::vector<std::string>()> serialPorts;
  // Builds the dialog service. Unset: the real windows.
  std::function<std::unique_ptr<DialogService>(MainWindowServices&)> dialogs;
  // Builds the open and save dialogs of the preset and unit files, owned by
  // the main window (`parent`). Unset: the real file dialogs.
  std::function<std::unique_ptr<FileChooser>(QWidget& parent)> fileChooser;
  // 300 ms after it is shown the main window opens the connect dialog and
  // scans; benchmarks of the bare start-up switch that off.
  bool connectAtStart = true;
};

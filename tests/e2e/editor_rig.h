// The whole editor against simulated processors, offscreen: a main window
// built with every address on 127.0.0.1, the serial ports the test names, a
// scripted dialog service and scripted file dialogs, plus a simulator served
// over TCP and one over a pseudo-terminal. Opens loopback sockets: run under
// tools/test.sh.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QUdpSocket>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ack_state_machine.h"
#include "app/fm_main.h"
#include "controls/bitmap_button.h"
#include "device/command_codes.h"
#include "device/unit_control.h"
#include "model_config.h"
#include "qt_test_app.h"
#include "scripted_main_window.h"
#include "tests/sim/sim_pty_server.h"
#include "tests/sim/sim_tcp_server.h"
#include "tests/sim/simulated_processor.h"

// Generous: the suite runs beside several other builds.
inline constexpr int kLongWaitMs = 20000;

inline SimModel ThisModel() { return *SimModel::FromName(model::kBuildName); }

// A simulated processor with its own server, started on demand.
struct SimOverTcp {
  SimulatedProcessor sim{ThisModel()};
  SimTcpServer server{sim};
  bool Start() { return server.Start("127.0.0.1", 0); }
};

struct SimOverPty {
  SimulatedProcessor sim{ThisModel()};
  SimPtyServer server{sim};
  bool Start() { return server.Start(); }
};

// Codes of the requests a simulator received, in order.
inline std::vector<uint8_t> RequestCodes(const SimulatedProcessor& sim) {
  std::vector<uint8_t> codes;
  for (const SimRequest& request : sim.Requests()) codes.push_back(request.code);
  return codes;
}

inline std::size_t CountCode(const SimulatedProcessor& sim, uint8_t code) {
  std::size_t n = 0;
  for (const SimRequest& request : sim.Requests()) n += request.code == code;
  return n;
}

class EditorRig {
 public:
  EditorRig() { testApp(); }
  ~EditorRig() { main.reset(); }

  // Listens where the editor's discovery datagram goes.
  bool ListenForDiscovery() {
    return discoveryListener.bind(QHostAddress("127.0.0.1"), 0);
  }

  // Builds and shows the main window; it starts scanning 300 ms later.
  // tcpPort 0: no network address, so the network is no candidate.
  void Start(uint16_t tcpPort = 0) {
    MainWindowConfig config = LoopbackConfig(discoveryListener.localPort());
    config.endpoints.deviceAddress = tcpPort ? "127.0.0.1" : "";
    config.endpoints.devicePort = tcpPort;
    config.hidBackend = hidBackend;
    config.serialPorts = [this] { return serialPorts; };
    config.connectAtStart = true;
    UseScriptedDialogs(config, scripted_);
    main = std::make_unique<TfmMain>(std::move(config));
    dialogs = scripted_.dialogs;
    files = scripted_.files;
    main->show();
  }

  // Starts with `processor`'s TCP server as the device address.
  bool StartOnTcp(const SimOverTcp& processor) {
    if (!ListenForDiscovery()) return false;
    Start(processor.server.Port());
    return true;
  }

  // Starts with `processor`'s terminal as the only serial port.
  bool StartOnSerial(const SimOverPty& processor) {
    if (!ListenForDiscovery()) return false;
    serialPorts = {processor.server.SlavePath()};
    Start();
    return true;
  }

  // Identified, the whole state read done, level polling running.
  bool WaitOnline(int timeoutMs = kLongWaitMs) {
    return waitUntil([this] { return IsOnline(); }, timeoutMs);
  }
  bool IsOnline() const {
    return main->IsIdentified() && main->IsLevelPolling() && !dialogs->progress().visible &&
           !dialogs->progress().pending && !main->ConnectDialog().isVisible();
  }

  // Online, and the keep-alive that ends the read has been answered: a level
  // request came after it, and the transport sends one request at a time.
  // An acknowledgement still under way would otherwise count for the
  // transfer a test starts, since acknowledgements say nothing of what they
  // answer.
  bool WaitReadSettled(const SimulatedProcessor& sim, int timeoutMs = kLongWaitMs) {
    return WaitOnline(timeoutMs) && waitUntil([&] { return ReadSettled(sim); }, timeoutMs);
  }
  bool ReadSettled(const SimulatedProcessor& sim) const {
    if (!IsOnline()) return false;
    const std::vector<uint8_t> codes = RequestCodes(sim);
    const auto keepAlive = std::find(codes.rbegin(), codes.rend(), CMD_KEEP_ALIVE);
    return keepAlive != codes.rend() && keepAlive != codes.rbegin() && *(keepAlive - 1) == CMD_GET_LEVELS;
  }

  // A transfer (store, recall, the read after a copy) is over: nothing waits
  // for an acknowledgement, no progress window, level polling again.
  bool WaitTransferDone(int timeoutMs = kLongWaitMs) {
    return waitUntil(
        [this] {
          return main->GetAckState() == ack::Idle && main->IsLevelPolling() &&
                 !dialogs->progress().visible && !dialogs->progress().pending;
        },
        timeoutMs);
  }

  // The connect dialog is up and gave up ("No Device found." or "Link Broken").
  bool WaitScanOver(int timeoutMs = kLongWaitMs) {
    return waitUntil([this] { return ScanOver(); }, timeoutMs);
  }
  bool ScanOver() const {
    const TfmNetwork& dialog = main->ConnectDialog();
    return dialog.isVisible() && dialog.okButton()->isEnabled() && !dialog.scanLabel()->text().isEmpty();
  }

  // The program as the processor transfers it: the image without its first
  // two bytes, the processor's own reserved word, which no page carries.
  Bytes ModelProgram() const {
    const auto& data = main->UnitControl().GetImage().Data();
    return Bytes(data.begin() + 2, data.end());
  }

  std::vector<std::string> serialPorts;
  HidBackend* hidBackend = nullptr;
  QUdpSocket discoveryListener;
  ScriptedDialogService* dialogs = nullptr;
  ScriptedFileChooser* files = nullptr;
  std::unique_ptr<TfmMain> main;

 private:
  ScriptedParts scripted_;
};

inline Bytes Program(const Bytes& image) { return Bytes(image.begin() + 2, image.end()); }

// The processor's program has caught up with every edit the editor made.
inline bool WaitProcessorHoldsTheModel(const EditorRig& rig, const SimulatedProcessor& sim) {
  return waitUntil([&] { return Program(sim.Image()) == rig.ModelProgram(); }, kLongWaitMs);
}


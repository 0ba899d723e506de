// How long the editor takes to notice a lost processor: from the moment the
// processor goes away (connection closed, line hung up, device unplugged) or
// falls silent (every reply dropped) to the connect dialog showing again, per
// transport, once on a plain connection and once on one that went through
// the unlock dialog with the user taking a few seconds to type. Run it in the
// loopback-only namespace with QT_QPA_PLATFORM=offscreen.
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "tests/e2e/editor_rig.h"
#include "tests/sim/fake_hid_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Via { Tcp, Serial, Usb };
enum class Loss { Away, Silent };

struct Scenario {
  const char* name;
  Via via;
  Loss loss;
  bool unlocked;  // connected through the unlock dialog
};

constexpr int kGiveUpMs = 90000;
// The user takes this long to type the password, so the idle link sends
// keep-alive frames meanwhile.
constexpr int kTypingMs = 3000;

// Milliseconds from the loss to the connect dialog; negative on failure.
double Run(const Scenario& s) {
  SimOverTcp tcp;
  SimOverPty pty;
  SimulatedProcessor usbSim(ThisModel());
  FakeHidBackend hid(usbSim);
  SimulatedProcessor& sim = s.via == Via::Tcp ? tcp.sim : s.via == Via::Serial ? pty.sim : usbSim;
  if (s.unlocked) sim.SetLock("AB12");
  EditorRig rig;
  if (!rig.ListenForDiscovery()) return -1;
  switch (s.via) {
    case Via::Tcp:
      if (!tcp.Start()) return -1;
      rig.Start(tcp.server.Port());
      break;
    case Via::Serial:
      if (!pty.Start()) return -1;
      rig.serialPorts = {pty.server.SlavePath()};
      rig.Start();
      break;
    case Via::Usb:
      rig.hidBackend = &hid;
      rig.Start();
      break;
  }
  if (s.unlocked) {
    if (!waitUntil([&] { return rig.dialogs->isOpen(ScriptedDialogService::Kind::Unlock); },
                   kLongWaitMs))
      return -1;
    serveEvents(kTypingMs);
    rig.dialogs->answerUnlock(ScriptedDialogService::PasswordAnswer("AB12"));
  }
  if (!rig.WaitReadSettled(sim)) return -1;
  serveEvents(500);

  const Clock::time_point lost = Clock::now();
  if (s.loss == Loss::Silent) {
    SimFaults silent;
    silent.dropEvery = 1;
    sim.SetFaults(silent);
  } else if (s.via == Via::Tcp) {
    tcp.server.DropClients();
  } else if (s.via == Via::Serial) {
    pty.server.Hangup();
  } else {
    hid.Unplug();
  }
  if (!waitUntil([&] { return rig.main->ConnectDialog().isVisible(); }, kGiveUpMs)) return -1;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - lost).count();
  rig.main.reset();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  testApp();
  const Scenario scenarios[] = {
      {"tcp-closed", Via::Tcp, Loss::Away, false},
      {"tcp-closed-after-unlock", Via::Tcp, Loss::Away, true},
      {"tcp-silent", Via::Tcp, Loss::Silent, false},
      {"tcp-silent-after-unlock", Via::Tcp, Loss::Silent, true},
      {"serial-hung-up", Via::Serial, Loss::Away, false},
      {"serial-silent", Via::Serial, Loss::Silent, false},
      {"serial-silent-after-unlock", Via::Serial, Loss::Silent, true},
      {"usb-unplugged", Via::Usb, Loss::Away, false},
      {"usb-silent", Via::Usb, Loss::Silent, false},
  };
  const char* only = argc > 1 ? argv[1] : nullptr;
  std::printf("%-28s %12s\n", "processor lost", "to dialog ms");
  for (const Scenario& s : scenarios) {
    if (only && std::strstr(s.name, only) == nullptr) continue;
    const double ms = Run(s);
    if (ms < 0)
      std::printf("%-28s %12s\n", s.name, "failed");
    else
      std::printf("%-28s %12.0f\n", s.name, ms);
    std::fflush(stdout);
  }
  return 0;
}

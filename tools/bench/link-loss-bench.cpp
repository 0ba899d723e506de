// How long the editor takes to notice a lost processor: from the moment the
// processor goes away (connection closed, line hung up, device unplugged) or
// falls silent (every reply dropped) to the connect dialog showing again, per
// transport, once on a plain connection and once on one that went through
// the unlock dialog with the user taking a few seconds to type. Each scenario
// runs several times; the figure is the median, with the spread of the runs.
//
//   link-loss-bench [--runs N] [NAME-PART]
//
// NAME-PART runs only the scenarios whose name holds it. Run it in the
// loopback-only namespace with QT_QPA_PLATFORM=offscreen.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/editor_rig.h"
#include "tests/sim/fake_hid_backend.h"
#include "tools/bench/median.h"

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
  int runs = 3;
  const char* only = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      const auto r = std::from_chars(value.data(), value.data() + value.size(), runs);
      if (r.ec != std::errc() || r.ptr != value.data() + value.size() || runs <= 0) runs = 0;
    } else if (!only && arg.substr(0, 2) != "--") {
      only = argv[i];
    } else {
      runs = 0;
    }
    if (runs == 0) {
      std::fprintf(stderr, "usage: link-loss-bench [--runs N] [NAME-PART]\n");
      return 2;
    }
  }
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
  std::printf("processor lost: ms from the loss to the connect dialog, median of %d runs\n", runs);
  for (const Scenario& s : scenarios) {
    if (only && std::strstr(s.name, only) == nullptr) continue;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
      const double run = Run(s);
      if (run < 0) break;
      ms.push_back(run);
    }
    if (ms.size() < static_cast<std::size_t>(runs)) {
      std::printf("%-28s failed in run %zu\n", s.name, ms.size() + 1);
    } else {
      const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
      std::printf("%-28s median %6.0f (runs %.0f..%.0f)\n", s.name, Median(ms), *low, *high);
    }
    std::fflush(stdout);
  }
  return 0;
}

// processor-sim: a simulated loudspeaker processor for trying the editor and
// for end-to-end tests.
//
//   processor-sim --model 4x8|2x6 (--tcp HOST:PORT | --pty) [--presets N]
//                 [--lock PASS] [--log]
//
// The first line printed is where it listens: HOST:PORT (with the port the
// system chose when PORT is 0) or the pseudo-terminal's slave path. With
// --log every request received follows as one line: the code in decimal, a
// blank and the payload in hexadecimal (nothing after the code when empty).
// SIGINT and SIGTERM stop it cleanly.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "tests/sim/sim_pty_server.h"
#include "tests/sim/sim_tcp_server.h"
#include "tests/sim/simulated_processor.h"

namespace {

struct Options {
  SimModel model = SimModel::Kestra();
  bool modelGiven = false;
  std::optional<std::string> tcpHost;
  std::uint16_t tcpPort = 0;
  bool pty = false;
  int presets = 0;
  std::optional<std::string> password;
  bool log = false;
};

constexpr const char* kUsage =
    "usage: processor-sim --model 4x8|2x6 (--tcp HOST:PORT | --pty) [--presets N] "
    "[--lock PASS] [--log]\n";

template <typename T>
bool ParseNumber(std::string_view text, T* value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// Returns an error text, or nothing when the arguments are good.
std::optional<std::string> ParseArguments(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--model") {
      const auto v = value();
      const auto model = v ? SimModel::FromName(*v) : std::nullopt;
      if (!model) return "--model takes 4x8 or 2x6";
      o->model = *model;
      o->modelGiven = true;
    } else if (arg == "--tcp") {
      const auto v = value();
      const std::size_t colon = v ? v->rfind(':') : std::string_view::npos;
      if (colon == std::string_view::npos) return "--tcp takes HOST:PORT";
      std::uint32_t address = 0;
      const std::string host(v->substr(0, colon));
      if (!SimParseLoopbackHost(host, &address)) {
        return "refusing --tcp host " + host + ": only loopback addresses are served";
      }
      if (!ParseNumber(v->substr(colon + 1), &o->tcpPort)) return "--tcp: bad port";
      o->tcpHost = host;
    } else if (arg == "--pty") {
      o->pty = true;
    } else if (arg == "--presets") {
      const auto v = value();
      if (!v || !ParseNumber(*v, &o->presets) || o->presets < 0 ||
          o->presets > SimModel::kUserPresets) {
        return "--presets takes 0..30";
      }
    } else if (arg == "--lock") {
      const auto v = value();
      if (!v || v->empty() || v->size() > 4) return "--lock takes a password of 1..4 characters";
      o->password = std::string(*v);
    } else if (arg == "--log") {
      o->log = true;
    } else {
      return "unknown argument " + std::string(arg);
    }
  }
  if (!o->modelGiven) return "--model is required";
  if (o->pty == o->tcpHost.has_value()) return "give exactly one of --tcp and --pty";
  return std::nullopt;
}

std::string RequestLine(const SimRequest& request) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string line = std::to_string(request.code);
  if (!request.payload.empty()) line += ' ';
  for (std::uint8_t b : request.payload) {
    line += kHex[b >> 4];
    line += kHex[b & 0x0F];
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const auto error = ParseArguments(argc, argv, &options)) {
    std::cerr << "processor-sim: " << *error << '\n' << kUsage;
    return 2;
  }

  // Every thread started from here on inherits the blocked signals; only the
  // main thread takes them, with sigwait.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  SimulatedProcessor sim(options.model);
  sim.FillPresets(options.presets);
  if (options.password) sim.SetLock(*options.password);

  // The request log is for tests that look into the processor; a long run
  // here only needs the recent part of it. Set before serving: a client may
  // send as soon as the first line is out, and no request may go unlogged.
  constexpr std::size_t kKeptRequests = 10000;
  std::mutex outputMutex;
  std::string where;
  sim.SetRequestObserver([&](const SimRequest& request) {
    if (sim.RequestCount() > kKeptRequests) sim.ClearRequests();
    if (!options.log) return;
    const std::string line = RequestLine(request);
    std::lock_guard lock(outputMutex);
    std::cout << line << std::endl;
  });

  SimTcpServer tcp(sim);
  SimPtyServer pty(sim);
  std::string error;
  if (options.pty) {
    if (!pty.Start(&error)) {
      std::cerr << "processor-sim: " << error << '\n';
      return 1;
    }
    where = pty.SlavePath();
  } else {
    if (!tcp.Start(*options.tcpHost, options.tcpPort, &error)) {
      std::cerr << "processor-sim: " << error << '\n';
      return 1;
    }
    where = *options.tcpHost + ":" + std::to_string(tcp.Port());
  }
  {
    // Whole lines only, whichever thread writes.
    std::lock_guard lock(outputMutex);
    std::cout << where << std::endl;
  }

  int received = 0;
  sigwait(&stopSignals, &received);
  tcp.Stop();
  pty.Stop();
  sim.SetRequestObserver(nullptr);
  return 0;
}

// processor-sim: a simulated loudspeaker processor for trying the editor and
// for end-to-end tests.
//
//   processor-sim --model 4x8|2x6 (--tcp HOST:PORT | --pty) [--presets N]
//                 [--lock PASS] [--log] [--levels] [--check-byte xor|other]
//                 [--drop P] [--garble P] [--garble-byte K] [--garble-xor M]
//                 [--delay MS] [--baud B] [--seed N]
//
// --levels moves the levels (meters and limiter lamps show). --check-byte
// other writes every reply's check byte as the XOR of the bytes after the
// 10 02 start, not of every byte before it (xor, the default), as a
// processor following another rule would. The faults: --drop P leaves each
// reply out with the chance P (0..1); --garble P flips byte K (--garble-byte,
// default 6, the first payload byte; the last byte when K is beyond the frame)
// of each reply with the chance P, XOR-ing it with M (--garble-xor, 1..255 in
// decimal or 0x hexadecimal, default 0xFF); a garbled reply keeps the check
// byte it was written with; --delay MS holds each reply back; --baud B paces
// requests and replies as a serial line at B baud does; --seed N makes the
// random faults repeat (default 1).
//
// The first line printed is where it listens: HOST:PORT (with the port the
// system chose when PORT is 0) or the pseudo-terminal's slave path. With
// --log every request received follows as one line: the code in decimal, a
// blank and the payload in hexadecimal (nothing after the code when empty).
// SIGINT and SIGTERM stop it cleanly.
#include <signal.h>

#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "tests/sim/sim_levels.h"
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
  bool levels = false;
  SimCheckByte checkByte = SimCheckByte::Xor;
  SimFaults faults;
};

constexpr const char* kUsage =
    "usage: processor-sim --model 4x8|2x6 (--tcp HOST:PORT | --pty) [--presets N] "
    "[--lock PASS] [--log]\n"
    "                     [--levels] [--check-byte xor|other] [--drop P] [--garble P]\n"
    "                     [--garble-byte K] [--garble-xor M] [--delay MS] [--baud B]\n"
    "                     [--seed N]\n";

template <typename T>
bool ParseNumber(std::string_view text, T* value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// Decimal, or hexadecimal after 0x.
bool ParseByteMask(std::string_view text, unsigned* value) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, *value, base);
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
    } else if (arg == "--levels") {
      o->levels = true;
    } else if (arg == "--drop" || arg == "--garble") {
      const auto v = value();
      double p = -1;
      if (!v || !ParseNumber(*v, &p) || !(p >= 0.0 && p <= 1.0)) {
        return std::string(arg) + " takes a chance from 0 to 1";
      }
      (arg == "--drop" ? o->faults.dropProbability : o->faults.garbleProbability) = p;
    } else if (arg == "--garble-xor") {
      const auto v = value();
      unsigned mask = 0;
      if (!v || !ParseByteMask(*v, &mask) || mask > 0xFF) {
        return "--garble-xor takes a byte mask of 1..255 (decimal, or hexadecimal after 0x)";
      }
      if (mask == 0) return "--garble-xor 0 would flip no bit; give 1..255";
      o->faults.garbleXor = static_cast<std::uint8_t>(mask);
    } else if (arg == "--check-byte") {
      const auto v = value();
      if (v == "xor") {
        o->checkByte = SimCheckByte::Xor;
      } else if (v == "other") {
        o->checkByte = SimCheckByte::Other;
      } else {
        return "--check-byte takes xor or other";
      }
    } else if (arg == "--garble-byte") {
      const auto v = value();
      if (!v || !ParseNumber(*v, &o->faults.garbleOffset)) return "--garble-byte takes a byte index";
    } else if (arg == "--delay") {
      const auto v = value();
      unsigned ms = 0;
      if (!v || !ParseNumber(*v, &ms) || ms > 60000) return "--delay takes 0..60000 ms";
      o->faults.replyDelay = std::chrono::milliseconds(ms);
    } else if (arg == "--baud") {
      const auto v = value();
      if (!v || !ParseNumber(*v, &o->faults.baud) || o->faults.baud < 300 ||
          o->faults.baud > 4000000) {
        return "--baud takes 300..4000000";
      }
    } else if (arg == "--seed") {
      const auto v = value();
      if (!v || !ParseNumber(*v, &o->faults.dropSeed)) return "--seed takes a whole number";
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
  sim.SetCheckByteRule(options.checkByte);
  sim.SetFaults(options.faults);
  // Moving from the first request on: a client may ask as soon as the
  // listening line is out, before the mover's first step.
  if (options.levels) SimApplyMovingLevels(sim, 0);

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

  // The level mover: one step a tick until the program stops.
  std::mutex levelMutex;
  std::condition_variable levelStop;
  bool stopping = false;
  std::thread levelMover;
  if (options.levels) {
    levelMover = std::thread([&] {
      std::unique_lock lock(levelMutex);
      for (unsigned tick = 1;
           !levelStop.wait_for(lock, std::chrono::milliseconds(kSimLevelTickMs),
                               [&] { return stopping; });
           ++tick) {
        SimApplyMovingLevels(sim, tick);
      }
    });
  }

  int received = 0;
  sigwait(&stopSignals, &received);
  if (levelMover.joinable()) {
    {
      std::lock_guard lock(levelMutex);
      stopping = true;
    }
    levelStop.notify_all();
    levelMover.join();
  }
  tcp.Stop();
  pty.Stop();
  sim.SetRequestObserver(nullptr);
  return 0;
}

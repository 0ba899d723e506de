// Start-up of the editor program: the time from the start of a fresh process
// to its main window shown (every window created, the model refreshed into
// them), and the process's peak memory at that moment (getrusage maxrss).
// The bench starts itself again as the child that builds the windows, so the
// time includes loading the program and its libraries. Every address points
// at 127.0.0.1; run it in the loopback-only namespace with
// QT_QPA_PLATFORM=offscreen.
#pragma once
#include <QApplication>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/fm_main.h"
#include "device/hidapi_backend.h"
#include "model_config.h"

extern char** environ;

namespace startup_bench {

inline int Child(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(model::kApplicationTitle);
  HidapiBackend hid;
  MainWindowConfig config;
  config.hidBackend = &hid;
  config.endpoints.deviceAddress = "127.0.0.1";
  config.endpoints.localAddress = "127.0.0.1";
  config.endpoints.discoveryTargets = {"127.0.0.1"};
  config.endpoints.discoveryPort = 9;
  config.endpoints.discoveryListenPort = 0;
  config.connectAtStart = false;
  TfmMain main(config);
  main.show();
  while (!main.windowHandle() || !main.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::processEvents();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("shown %ld\n", usage.ru_maxrss);
  std::fflush(stdout);
  _exit(0);  // the figure is taken; tearing the windows down is not part of it
}

inline int Parent(const char* self, int runs) {
  std::vector<double> times;
  long peakKb = 0;
  for (int i = 0; i < runs; ++i) {
    int out[2];
    if (pipe(out) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char child[] = "--child";
    char* args[] = {const_cast<char*>(self), child, nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0) return 1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    const auto shown = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long kb = 0;
    if (std::sscanf(line.c_str(), "shown %ld", &kb) != 1) {
      std::fprintf(stderr, "run %d: the child did not show its window\n", i);
      return 1;
    }
    times.push_back(std::chrono::duration<double, std::milli>(shown - start).count());
    peakKb = std::max(peakKb, kb);
  }
  std::sort(times.begin(), times.end());
  std::printf("%s: process start to main window shown median %.0f ms (min %.0f, max %.0f, %d runs), "
              "peak memory %.1f MiB\n",
              model::kProgramName, times[times.size() / 2], times.front(), times.back(), runs,
              static_cast<double>(peakKb) / 1024.0);
  return 0;
}

inline int Main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return Child(argc, argv);
  return Parent("/proc/self/exe", 9);
}

}  // namespace startup_bench

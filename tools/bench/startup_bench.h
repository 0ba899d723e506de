// Start-up of the editor program against an empty Qt Widgets window, both
// measured in the same run: the time from the start of a fresh process to its
// main window shown (for the editor: every window created, the model
// refreshed into them), and the process's peak memory at that moment
// (getrusage maxrss). The bench starts itself again as the child that builds
// the windows, so the time includes loading the program and its libraries;
// editor and empty-window runs alternate, so both see the same machine load.
// Every address points at 127.0.0.1; run it in the loopback-only namespace
// with QT_QPA_PLATFORM=offscreen.
//
// The last two lines read
//   start to shown: median N ms, empty window: median M ms
//   peak memory: N MiB, empty window: M MiB
// (memory: the median of the runs' peaks).
#pragma once
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/fm_main.h"
#include "device/hidapi_backend.h"
#include "model_config.h"
#include "tools/bench/median.h"

extern char** environ;

namespace startup_bench {

inline constexpr int kRuns = 11;
inline constexpr const char* kEditorChild = "--editor-child";
inline constexpr const char* kEmptyChild = "--empty-child";

// Waits until the window is on the (offscreen) screen, serves what is queued,
// then reports the process's peak memory so far and leaves at once: the
// figure is taken, tearing the windows down is not part of it.
[[noreturn]] inline void ReportShown(QWidget& window) {
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::processEvents();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("shown %ld\n", usage.ru_maxrss);
  std::fflush(stdout);
  _exit(0);
}

inline int EditorChild(int argc, char** argv) {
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
  ReportShown(main);
}

inline int EmptyChild(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(640, 480);
  ReportShown(window);
}

struct Run {
  double ms;
  double cpuMs;  // user and system time of the child: the least load-dependent figure
  long peakKb;
};

// Starts `self` as the child named by `role` and times it until it reports
// its window shown.
inline std::optional<Run> TimeChild(const char* self, const char* role) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string roleArg = role;
  char* args[] = {const_cast<char*>(self), roleArg.data(), nullptr};
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  const auto shown = std::chrono::steady_clock::now();
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  long kb = 0;
  if (std::sscanf(line.c_str(), "shown %ld", &kb) != 1) return std::nullopt;
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return Run{std::chrono::duration<double, std::milli>(shown - start).count(),
             ms(usage.ru_utime) + ms(usage.ru_stime), kb};
}

inline double MiB(long kb) { return static_cast<double>(kb) / 1024.0; }

inline int Parent(const char* self) {
  std::vector<double> editorMs, emptyMs, editorCpu, emptyCpu;
  std::vector<long> editorKb, emptyKb;
  for (int i = 0; i < kRuns; ++i) {
    const auto editor = TimeChild(self, kEditorChild);
    const auto empty = TimeChild(self, kEmptyChild);
    if (!editor || !empty) {
      std::fprintf(stderr, "run %d: a child did not show its window\n", i);
      return 1;
    }
    editorMs.push_back(editor->ms);
    editorCpu.push_back(editor->cpuMs);
    emptyCpu.push_back(empty->cpuMs);
    editorKb.push_back(editor->peakKb);
    emptyMs.push_back(empty->ms);
    emptyKb.push_back(empty->peakKb);
  }
  const double editorTime = Median(editorMs), emptyTime = Median(emptyMs);
  const double editorMemory = MiB(Median(editorKb)), emptyMemory = MiB(Median(emptyKb));
  std::printf("%s, %d runs each, alternating with an empty Qt Widgets window\n", model::kProgramName,
              kRuns);
  std::printf("start to shown: min %.0f ms, max %.0f ms; empty window: min %.0f ms, max %.0f ms\n",
              *std::min_element(editorMs.begin(), editorMs.end()),
              *std::max_element(editorMs.begin(), editorMs.end()),
              *std::min_element(emptyMs.begin(), emptyMs.end()),
              *std::max_element(emptyMs.begin(), emptyMs.end()));
  const double editorCpuMs = Median(editorCpu), emptyCpuMs = Median(emptyCpu);
  std::printf("processor time to shown: median %.0f ms, empty window: median %.0f ms (%.2fx)\n",
              editorCpuMs, emptyCpuMs, editorCpuMs / emptyCpuMs);
  std::printf("ratios: time %.2fx (goal 4x), memory %.2fx (goal 2.5x)\n", editorTime / emptyTime,
              editorMemory / emptyMemory);
  std::printf("start to shown: median %.0f ms, empty window: median %.0f ms\n", editorTime,
              emptyTime);
  std::printf("peak memory: %.1f MiB, empty window: %.1f MiB\n", editorMemory, emptyMemory);
  return 0;
}

inline int Main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc > 1 && std::strcmp(argv[1], kEditorChild) == 0) return EditorChild(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], kEmptyChild) == 0) return EmptyChild(argc, argv);
  return Parent("/proc/self/exe");
}

}  // namespace startup_bench

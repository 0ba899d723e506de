// The windows the program creates at start-up, after the main window, in the
// order they are created. Every window lives until the program ends; the
// order decides which window is on top of which when several are shown.
//
// The 2x6 build has no windows for inputs C, D and outputs 7, 8, and creates
// its matrix window last.
#pragma once

#include <vector>

enum class WindowKind {
  HidData,
  Memo,
  About,
  Matrix,
  InDelay,
  OutDelay,
  Rs232Code,
  Rs232CodeEnglish,
  ChNameList,
  ChannelName,
  Copy,
  Test,
  Exit,
  Network,
  NetworkSetup,
  Process,
  Information,
  LockPassWord,
  RecallPreset,
  StorePreset,
  StoreName,
  LinkSel,
  LockSetup,
  PeqRst,
  PeqIn,    // number: input 0..3 (A..D)
  PeqOut,   // number: output 1..8
  GateIn,   // number: input 0..3
  CompOut,  // number: output 1..8
};

struct StartupWindow {
  WindowKind kind;
  int number = 0;
  bool operator==(const StartupWindow&) const = default;
};

// Every window of this build after the main window, in creation order.
std::vector<StartupWindow> StartupOrder();

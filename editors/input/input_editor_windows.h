// The input editor windows by name. Each name is the window design bound to
// one input; a name whose input this build lacks (TfmPeqInC in the 2x6
// build) exists but cannot be created.
#pragma once

#include "editors/eq/eq_window.h"
#include "editors/input/gate_editor_window.h"
#include "editors/input/input_delay_window.h"
#include "model_config.h"

template <int Input>
class InputPeqWindow : public EqWindow {
  static_assert(Input >= 0 && Input < model::kInputCount, "this build has no such input");

 public:
  explicit InputPeqWindow(MainWindowServices& services, QWidget* parent = nullptr)
      : EqWindow(services, EqWindowSetupOf(Input), parent) {}
};

template <int Input>
class InputGateWindow : public GateEditorWindow {
  static_assert(Input >= 0 && Input < model::kInputCount, "this build has no such input");

 public:
  explicit InputGateWindow(MainWindowServices& services, QWidget* parent = nullptr)
      : GateEditorWindow(services, Input, parent) {}
};

using TfmPeqInA = InputPeqWindow<0>;
using TfmPeqInB = InputPeqWindow<1>;
using TfmPeqInC = InputPeqWindow<2>;
using TfmPeqInD = InputPeqWindow<3>;
using TfmGateInA = InputGateWindow<0>;
using TfmGateInB = InputGateWindow<1>;
using TfmGateInC = InputGateWindow<2>;
using TfmGateInD = InputGateWindow<3>;
using TfmInDelay = InputDelayWindow;

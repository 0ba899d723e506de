// The output editor windows by name. Each name is the window design bound to
// one output (Out1 is the first output's ChannelIndex, after the inputs); a
// name whose output this build lacks (TfmPeqOut7 in the 2x6 build) exists
// but cannot be created.
#pragma once

#include "editors/eq/eq_window.h"
#include "editors/output/comp_editor_window.h"
#include "editors/output/output_delay_window.h"
#include "model_config.h"

template <int Output>
class OutputPeqWindow : public EqWindow {
  static_assert(Output >= 1 && Output <= model::kOutputCount, "this build has no such output");

 public:
  explicit OutputPeqWindow(MainWindowServices& services, QWidget* parent = nullptr)
      : EqWindow(services, EqWindowSetupOf(model::kInputCount + Output - 1), parent) {}
};

template <int Output>
class OutputCompWindow : public CompEditorWindow {
  static_assert(Output >= 1 && Output <= model::kOutputCount, "this build has no such output");

 public:
  explicit OutputCompWindow(MainWindowServices& services, QWidget* parent = nullptr)
      : CompEditorWindow(services, model::kInputCount + Output - 1, parent) {}
};

using TfmPeqOut1 = OutputPeqWindow<1>;
using TfmPeqOut2 = OutputPeqWindow<2>;
using TfmPeqOut3 = OutputPeqWindow<3>;
using TfmPeqOut4 = OutputPeqWindow<4>;
using TfmPeqOut5 = OutputPeqWindow<5>;
using TfmPeqOut6 = OutputPeqWindow<6>;
using TfmPeqOut7 = OutputPeqWindow<7>;
using TfmPeqOut8 = OutputPeqWindow<8>;
using TfmCompOut1 = OutputCompWindow<1>;
using TfmCompOut2 = OutputCompWindow<2>;
using TfmCompOut3 = OutputCompWindow<3>;
using TfmCompOut4 = OutputCompWindow<4>;
using TfmCompOut5 = OutputCompWindow<5>;
using TfmCompOut6 = OutputCompWindow<6>;
using TfmCompOut7 = OutputCompWindow<7>;
using TfmCompOut8 = OutputCompWindow<8>;
using TfmOutDelay = OutputDelayWindow;

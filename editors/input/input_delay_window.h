// The input delay window: the delay window design over the inputs, in steps
// of 1/96 ms, with fixed English texts (it has no language handling). The
// main window refreshes it from the model but offers no way to show it.
#pragma once

#include "editors/delay_window.h"
#include "model_config.h"

inline constexpr DelayWindowDesign kInputDelayDesign{
    .objectName = "fmInDelay",
    .firstChannel = 0,
    .channelCount = model::kInputCount,
    .scale = kInputDelayScale,
    .followsLanguage = false,
    .fixedCaption = "Input Delay",
    .showsHeader = true,
    .lineWidth = 475,
    .lineHeight = 49,
};

class InputDelayWindow : public DelayWindow {
  Q_OBJECT
 public:
  explicit InputDelayWindow(MainWindowServices& services, QWidget* parent = nullptr)
      : DelayWindow(services, kInputDelayDesign, parent) {}
};

// The output delay window, one for all outputs: the delay window design over
// the outputs, in steps of one sample (1/48 ms), captioned in the current
// language. A click on any output's DELAY block shows it.
#pragma once

#include "editors/delay_window.h"
#include "model_config.h"

inline constexpr DelayWindowDesign kOutputDelayDesign{
    .objectName = "fmOutDelay",
    .firstChannel = model::kInputCount,
    .channelCount = model::kOutputCount,
    .scale = kOutputDelayScale,
    .followsLanguage = true,
    .fixedCaption = "",
    .showsHeader = false,
    .lineWidth = 470,
    .lineHeight = 29,
};

class OutputDelayWindow : public DelayWindow {
  Q_OBJECT
 public:
  explicit OutputDelayWindow(MainWindowServices& services, QWidget* parent = nullptr)
      : DelayWindow(services, kOutputDelayDesign, parent) {}
};

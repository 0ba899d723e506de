// The band-store panel with five band types (Peak, the shelves, low and high
// cut) that shows gains in their shortest form ("0dB", "-11.5dB") and snaps
// a frequency given to a setter after rounding its step count to three
// significant digits, and a gain given to SetEqParamValue alike for both
// signs.
#pragma once

#include "eqview/styled_band_panel.h"

class TMyPEQGain : public StyledBandPanel<TMyPEQGain> {
  Q_OBJECT

 public:
  static constexpr int MaxRows = 50;
  static constexpr int TypeCount = 5;

  explicit TMyPEQGain(QWidget* parent = nullptr) : StyledBandPanel(kGainDesign, parent) {}
};

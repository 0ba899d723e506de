// The band-store panel with nine band types: Peak, the two shelves, high and
// low pass at -6 and -12 dB per octave, and the two all-passes. Its type
// index is the position in that list, not the image's PeqType.
#pragma once

#include "eqview/styled_band_panel.h"

class TMyPEQType8 : public StyledBandPanel<TMyPEQType8> {
  Q_OBJECT

 public:
  static constexpr int MaxRows = 50;
  static constexpr int TypeCount = 9;

  explicit TMyPEQType8(QWidget* parent = nullptr) : StyledBandPanel(kType8Design, parent) {}
};

// The band-store panel: up to 50 EQ band rows (frequency, Q, gain, type,
// bypass), each editable by typing, with up-down buttons, from a list or with
// a toggle button. The EQ windows hold one, hidden, as their per-band value
// store: they write bands with the Set operations, read them with the Get
// operations and do their work in OnChange, which the panel raises after every
// user edit and every Set operation. Its type list follows PeqType (0..6).
#pragma once

#include "eqview/styled_band_panel.h"

class TMyPEQAllpass : public StyledBandPanel<TMyPEQAllpass> {
  Q_OBJECT

 public:
  static constexpr int MaxRows = 50;
  static constexpr int TypeCount = 7;

  explicit TMyPEQAllpass(QWidget* parent = nullptr) : StyledBandPanel(kBandStoreDesign, parent) {}
};

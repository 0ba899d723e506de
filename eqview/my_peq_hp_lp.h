// The band-store design cut down to 15 rows and five band types, with gains
// in 0.5 dB steps shown in their shortest form, values taken in single
// precision and the setters' three-significant-digit frequency rule. A new
// row count only re-lays the panel out; it raises no OnChange.
#pragma once

#include "eqview/styled_band_panel.h"

class TMyPEQHpLp : public StyledBandPanel<TMyPEQHpLp> {
  Q_OBJECT

 public:
  static constexpr int MaxRows = 15;
  static constexpr int TypeCount = 5;

  explicit TMyPEQHpLp(QWidget* parent = nullptr) : StyledBandPanel(kHpLpDesign, parent) {}
};

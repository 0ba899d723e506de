// The plain band panel: 15 rows on a plain group box, three band types, a
// bypass check box, gains in 0.5 dB steps, titles and up-downs always shown.
// It has no colour, title, language, highlight or mouse-event features and
// no SetEqParamValue. SetQValue raises no OnChange; SetBypassValue that
// changes a check box raises it twice (once as the box reacts, once at the
// end).
#pragma once

#include <QCheckBox>
#include <functional>

#include "eqview/band_panel.h"

class TMyPEQ : public BandPanel {
  Q_OBJECT

 public:
  static constexpr int MaxRows = 15;
  static constexpr int TypeCount = 3;

  using ChangeEvent = std::function<void(TMyPEQ* sender)>;
  ChangeEvent OnChange;

  explicit TMyPEQ(QWidget* parent = nullptr) : BandPanel(kPlainDesign, parent) {}

  QCheckBox* BypassCheckBox(int row) const { return static_cast<QCheckBox*>(BypassControl(row)); }

 protected:
  bool HasChangeHandler() const override { return static_cast<bool>(OnChange); }
  void RaiseChange() override { OnChange(this); }
};

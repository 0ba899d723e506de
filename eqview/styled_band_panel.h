// The four band panels with the band-store look: the shared implementation
// plus the owner's handlers, typed with the concrete panel as their sender,
// and the styling features the plain panel lacks.
#pragma once

#include <QPushButton>
#include <functional>

#include "eqview/band_panel.h"

template <class Panel>
class StyledBandPanel : public BandPanel {
 public:
  using ChangeEvent = std::function<void(Panel* sender)>;
  // A mouse button went down on a frequency, gain or Q edit (x, y in the edit).
  using EditMouseDownEvent = std::function<void(Panel* sender, Qt::MouseButton button,
                                                Qt::KeyboardModifiers shift, int x, int y)>;
  // The wheel turned over a type list; setting `handled` keeps the list from
  // acting on it.
  using TypeMouseWheelEvent =
      std::function<void(QComboBox* sender, Qt::KeyboardModifiers shift, int wheelDelta,
                         QPoint mousePos, bool& handled)>;

  ChangeEvent OnChange;
  EditMouseDownEvent OnEditMouseDown;
  TypeMouseWheelEvent OnPeqTypeMouseWheel;

  using BandPanel::ChangeLanguage;
  using BandPanel::GetBypassBackColor;
  using BandPanel::GetEditBackColor;
  using BandPanel::GetLabelColor;
  using BandPanel::GetNowIndex;
  using BandPanel::GetPrevIndex;
  using BandPanel::GetTitleVisable;
  using BandPanel::GetTopBottomSpace;
  using BandPanel::GetUpdownVisable;
  using BandPanel::SetBypassBackColor;
  using BandPanel::SetEditBackColor;
  using BandPanel::SetEqParamValue;
  using BandPanel::SetLabelColor;
  using BandPanel::SetNowIndex;
  using BandPanel::SetTitleVisable;
  using BandPanel::SetTopBottomSpace;
  using BandPanel::SetUpdownVisable;

  QPushButton* BypassButton(int row) const {
    return static_cast<QPushButton*>(BypassControl(row));
  }

 protected:
  StyledBandPanel(const BandPanelDesign& design, QWidget* parent) : BandPanel(design, parent) {}

  bool HasChangeHandler() const override { return static_cast<bool>(OnChange); }
  void RaiseChange() override { OnChange(static_cast<Panel*>(this)); }
  void RaiseEditMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                          int y) override {
    if (OnEditMouseDown) OnEditMouseDown(static_cast<Panel*>(this), button, shift, x, y);
  }
  bool RaiseTypeMouseWheel(QComboBox* list, Qt::KeyboardModifiers shift, int delta,
                           QPoint at) override {
    if (!OnPeqTypeMouseWheel) return false;
    bool handled = false;
    OnPeqTypeMouseWheel(list, shift, delta, at, handled);
    return handled;
  }
};

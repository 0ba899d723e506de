// The noise-gate window of one input: the threshold on a slider beside the
// input's level meter, attack, release and hold typed or stepped in whole
// milliseconds, and the gate's transfer curve. Every change goes to the
// model at once through the main window's gate operation, which stores it
// for the input's link group and sends it; the gate windows of the group are
// then marked to reload.
#pragma once

#include "editors/dynamics_window.h"

class GateEditorWindow : public DynamicsWindow {
  Q_OBJECT
 public:
  GateEditorWindow(MainWindowServices& services, int inputChannel, QWidget* parent = nullptr);

  void DrawTransferCurve() override;

  enum Row { Attack, Release, Hold, Threshold, RowCount };
  // The text shown for attack, release, hold and threshold.
  QString ValueText(int row) const;
  // The edit, holder and up-down of attack, release or hold.
  EntryEdit* TimeEdit(int row) const;
  TrackBar* TimeHolder(int row) const;
  UpDown* TimeUpDown(int row) const;

 protected:
  QString Caption() const override;
  void ApplyLanguage() override;
  // Sets the slider, the holders, their texts and the curve from the
  // input's gate record. Each control that moves stores its value again
  // (nothing while the main window's refresh suppresses sending).
  void LoadControls(LUnitControl& model) override;
  void StoreField(int field, int position) override;

 private:
  Entry* times_[Threshold] = {};
};

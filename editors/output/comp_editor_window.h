// The compressor/limiter window of one output: the threshold on a slider
// beside the output's level meter and limiter lamp; ratio, knee, attack and
// release typed or stepped; and the compressor's transfer curve. Every
// change goes to the model at once through the main window's compressor
// operation, which stores it for the output's link group and sends it; the
// compressor windows of the group are then marked to reload.
#pragma once

#include "editors/dynamics_window.h"

class CompEditorWindow : public DynamicsWindow {
  Q_OBJECT
 public:
  CompEditorWindow(MainWindowServices& services, int outputChannel, QWidget* parent = nullptr);

  void DrawTransferCurve() override;
  // The limiter lamp: the value truncated toward zero, within 0..100.
  void SetLimitMeter(float value);
  int LimitPosition() const;

  enum Row { Attack, Release, Ratio, Knee, Threshold, RowCount };
  // The text shown for attack, release, ratio, knee and threshold.
  QString ValueText(int row) const;
  // The edit, holder and up-down of attack, release, ratio or knee.
  EntryEdit* ValueEdit(int row) const;
  TrackBar* ValueHolder(int row) const;
  UpDown* ValueUpDown(int row) const;
  LevelBar* LimitLamp() const { return Built(limit_); }

 protected:
  QString Caption() const override;
  void BuildControls() override;
  void ApplyLanguage() override;
  // Sets the slider, the holders, their texts and the curve from the
  // output's compressor record. Each control that moves stores its value
  // again (nothing while the main window's refresh suppresses sending).
  void LoadControls(LUnitControl& model) override;
  void StoreField(int field, int position) override;

 private:
  void CommitRatio(Entry& ratio);

  Entry* values_[Threshold] = {};
  LevelBar* limit_ = nullptr;
  // The last limiter value set, for a lamp made later.
  std::optional<float> limitValue_;
};

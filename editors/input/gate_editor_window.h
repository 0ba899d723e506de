// The noise-gate window of one input: its attack, release, hold and
// threshold as the model holds them, and the input's level meter.
#pragma once

#include "editors/editor_window.h"

class LevelBar;
class QLabel;

class GateEditorWindow : public EditorWindow {
  Q_OBJECT
 public:
  GateEditorWindow(MainWindowServices& services, int inputChannel, QWidget* parent = nullptr);

  void UpdateLanguage() override;
  void LoadFromUnitControl(LUnitControl& model) override;
  // The input level in dB on the meter (-69 empties it).
  void SetLevelMeter(float levelDb);

  int LevelPosition() const;
  // The value shown for attack, release, hold (ms) and threshold (dB).
  QString ValueText(int row) const;

 private:
  enum Row { Attack, Release, Hold, Threshold, RowCount };
  QLabel* captions_[RowCount];
  QLabel* values_[RowCount];
  LevelBar* pbLevel_;
};

// The compressor/limiter window of one output: its attack, release, ratio,
// knee and threshold as the model holds them, the output's level meter and
// its limiter indicator.
#pragma once

#include "editors/editor_window.h"

class LevelBar;
class QLabel;

class CompEditorWindow : public EditorWindow {
  Q_OBJECT
 public:
  CompEditorWindow(MainWindowServices& services, int outputChannel, QWidget* parent = nullptr);

  void UpdateLanguage() override;
  void LoadFromUnitControl(LUnitControl& model) override;
  // The output level in dB on the meter (-69 empties it).
  void SetLevelMeter(float levelDb);
  // The limiter indicator: the value truncated toward zero, within 0..100.
  void SetLimitMeter(float value);

  int LevelPosition() const;
  int LimitPosition() const;
  QString ValueText(int row) const;

 private:
  enum Row { Attack, Release, Ratio, Knee, Threshold, RowCount };
  QLabel* captions_[RowCount];
  QLabel* values_[RowCount];
  LevelBar* pbLevel_;
  LevelBar* pbLimit_;
};

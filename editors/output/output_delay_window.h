// The output delay window, one for all outputs: each output's delay as the
// model holds it, in milliseconds, metres and feet.
#pragma once

#include <array>
#include <vector>

#include "editors/editor_window.h"

class QLabel;

class OutputDelayWindow : public EditorWindow {
  Q_OBJECT
 public:
  explicit OutputDelayWindow(MainWindowServices& services, QWidget* parent = nullptr);

  void UpdateLanguage() override;
  void LoadFromUnitControl(LUnitControl& model) override;

  // The value and unit shown for output `output` (0-based) in unit column
  // 0 (ms), 1 (m) or 2 (ft).
  QString DelayText(int output, int unit) const;
  QString UnitText(int output, int unit) const;

 private:
  struct Row {
    std::array<QLabel*, 3> values;
    std::array<QLabel*, 3> units;
  };
  std::vector<Row> rows_;
};

// The input delay window: one row per input with its delay as the model
// holds it. The main window refreshes it but never shows or re-captions it.
#pragma once

#include <vector>

#include "editors/editor_window.h"

class QLabel;

class InputDelayWindow : public EditorWindow {
  Q_OBJECT
 public:
  explicit InputDelayWindow(MainWindowServices& services, QWidget* parent = nullptr);

  void UpdateLanguage() override {}  // its texts are fixed
  void LoadFromUnitControl(LUnitControl& model) override;

  // The delay shown for input `input` (0-based).
  QString DelayText(int input) const;

 private:
  std::vector<QLabel*> delays_;
};

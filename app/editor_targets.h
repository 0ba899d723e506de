// What the main window's panel and link operations call on the editor
// windows and the companion windows (matrix, link dialog, test signal):
// re-caption, reload from the model, mark for a reload, show a level, come to
// the front. Nothing here depends on the windows' classes: each window is
// registered through a small adapter (tests register fakes), and an empty
// slot (a window the build does not have) is skipped.
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "model_config.h"

class LUnitControl;

enum class EditorKind { Gate, InputPeq, OutputPeq, Comp, InputDelay, OutputDelay };

// One editor window. The defaults do nothing, so a window offers only what it
// has.
class EditorTarget {
 public:
  virtual ~EditorTarget() = default;
  virtual void UpdateLanguage() {}
  virtual void LoadFromUnitControl(LUnitControl& /*model*/) {}
  virtual void SetNeedsReload() {}
  virtual void SetLevelMeter(float /*db*/) {}
  virtual void SetLimitMeter(float /*value*/) {}
  // Shown non-modally, or brought to the front when already shown.
  virtual void ShowEditor() {}
};

// Adapts a window class by the operations it declares: any of
// UpdateLanguage(), LoadFromUnitControl(model) or (model, sender),
// SetNeedsReload(), SetLevelMeter(float), SetLimitMeter(float).
template <typename W>
class EditorTargetAdapter : public EditorTarget {
 public:
  explicit EditorTargetAdapter(W& window) : window_(window) {}
  void UpdateLanguage() override {
    if constexpr (requires(W& w) { w.UpdateLanguage(); }) window_.UpdateLanguage();
  }
  void LoadFromUnitControl(LUnitControl& model) override {
    if constexpr (requires(W& w) { w.LoadFromUnitControl(model, nullptr); })
      window_.LoadFromUnitControl(model, nullptr);
    else if constexpr (requires(W& w) { w.LoadFromUnitControl(model); })
      window_.LoadFromUnitControl(model);
  }
  void SetNeedsReload() override {
    if constexpr (requires(W& w) { w.SetNeedsReload(); }) window_.SetNeedsReload();
  }
  void SetLevelMeter(float db) override {
    if constexpr (requires(W& w) { w.SetLevelMeter(db); }) window_.SetLevelMeter(db);
  }
  void SetLimitMeter(float value) override {
    if constexpr (requires(W& w) { w.SetLimitMeter(value); }) window_.SetLimitMeter(value);
  }
  void ShowEditor() override {
    if constexpr (std::is_base_of_v<QWidget, W>) {
      window_.show();
      window_.raise();
      window_.activateWindow();
    }
  }

 private:
  W& window_;
};

class EditorTargets {
 public:
  // ch: the channel the window edits (ignored for the two delay windows).
  // The registry does not own the window.
  void Register(EditorKind kind, int ch, EditorTarget* window);
  // Null when there is no such window.
  EditorTarget* Find(EditorKind kind, int ch) const;

  // Companion windows; an unset one is skipped.
  std::function<void()> matrixUpdateButtons;
  std::function<void(int ch, double db)> matrixSetLevelMeter;
  std::function<void(int ch, int value)> matrixSetLimitMeter;
  std::function<void(int ch, uint16_t mask)> linkShowMask;
  // The test-signal dialog selects the source (and, for the sine, the
  // frequency index); it ignores a source it does not know.
  std::function<void(uint16_t source, uint16_t sineFreqIndex)> testShowSource;

 private:
  std::array<EditorTarget*, model::kInputCount> gates_{};
  std::array<EditorTarget*, model::kInputCount> inputPeqs_{};
  std::array<EditorTarget*, model::kOutputCount> outputPeqs_{};
  std::array<EditorTarget*, model::kOutputCount> comps_{};
  EditorTarget* inputDelay_ = nullptr;
  EditorTarget* outputDelay_ = nullptr;
};

// Every channel editor window of the build, created once at start-up and kept
// until the program ends (windows are shown and hidden, never recreated).
// Windows are created in the start-up order of the program; the 2x6 build
// creates only those of its two inputs and six outputs. The main window
// creates them one by one, between the dialogs, at their places in that order.
#pragma once

#include <QList>
#include <array>
#include <memory>
#include <vector>

#include "app/startup_windows.h"
#include "model_config.h"

class CompEditorWindow;
class EditorWindow;
class GateEditorWindow;
class InputDelayWindow;
class MainWindowServices;
class OutputDelayWindow;
class EqWindowBase;
class QWidget;

class EditorWindows {
 public:
  // Creates every window at once, in the start-up order.
  explicit EditorWindows(MainWindowServices& services);
  // Creates none: the caller creates each with Create().
  struct Deferred {};
  EditorWindows(MainWindowServices& services, Deferred);
  ~EditorWindows();
  EditorWindows(const EditorWindows&) = delete;
  EditorWindows& operator=(const EditorWindows&) = delete;

  // The PEQ window of a channel (inputs and outputs); null for any other
  // number. This is also the mapping of the EQ-reset dialog.
  EqWindowBase* Peq(int channel) const;
  GateEditorWindow* Gate(int inputChannel) const;
  CompEditorWindow* Comp(int outputChannel) const;
  InputDelayWindow* InDelay() const { return inDelay_; }
  OutputDelayWindow* OutDelay() const { return outDelay_; }

  // Creates the editor window `which` unless it exists already; null for a
  // window that is no editor window or that this build does not have.
  QWidget* Create(const StartupWindow& which);

  // Every window, in creation order.
  const std::vector<EditorWindow*>& All() const { return all_; }

 private:
  MainWindowServices& services_;
  std::array<EqWindowBase*, model::kChannelCount> peq_{};
  std::array<GateEditorWindow*, model::kInputCount> gate_{};
  std::array<CompEditorWindow*, model::kOutputCount> comp_{};
  InputDelayWindow* inDelay_ = nullptr;
  OutputDelayWindow* outDelay_ = nullptr;
  std::vector<EditorWindow*> all_;
};

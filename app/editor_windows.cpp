/*
 * Creates the channel editor windows one at a time through Create, each into its own slot, and
 * records each in all_ so the destructor deletes them in reverse creation order. The window
 * classes are templates on the channel number, so Create turns a runtime number into a
 * compile-time one with ByNumber. A number beyond the build's channel counts makes no window. The
 * lookups map channel numbers onto the slots, inputs first and then outputs.
 */
#include "app/editor_windows.h"

#include <utility>

#include "editors/input/input_editor_windows.h"
#include "editors/output/output_editor_windows.h"

namespace {

// Creates the named window of input `Input` / output `Output` when the build
// has it; the branch for a missing channel is never instantiated.
template <int Input>
EqWindowBase* makeInputPeq(MainWindowServices& services) {
  // Inputs are numbered from 0, hence the strict bound; the output makers take numbers from 1 and
  // so allow Output equal to kOutputCount.
  if constexpr (Input < model::kInputCount)
    return new InputPeqWindow<Input>(services);
  else
    return nullptr;
}
template <int Input>
GateEditorWindow* makeGate(MainWindowServices& services) {
  if constexpr (Input < model::kInputCount)
    return new InputGateWindow<Input>(services);
  else
    return nullptr;
}
template <int Output>
EqWindowBase* makeOutputPeq(MainWindowServices& services) {
  if constexpr (Output <= model::kOutputCount)
    return new OutputPeqWindow<Output>(services);
  else
    return nullptr;
}
template <int Output>
CompEditorWindow* makeComp(MainWindowServices& services) {
  if constexpr (Output <= model::kOutputCount)
    return new OutputCompWindow<Output>(services);
  else
    return nullptr;
}

// The window made by `make` for the compile-time number equal to n; null
// when n is none of Numbers.
template <typename Window, int... Numbers, typename Make>
Window* ByNumber(int n, std::integer_sequence<int, Numbers...>, Make make) {
  Window* window = nullptr;
  ((n == Numbers ? (window = make(std::integral_constant<int, Numbers>{}), true) : false) || ...);
  return window;
}

using Inputs = std::integer_sequence<int, 0, 1, 2, 3>;
using Outputs = std::integer_sequence<int, 1, 2, 3, 4, 5, 6, 7, 8>;

}  // namespace

EditorWindows::EditorWindows(MainWindowServices& services, Deferred) : services_(services) {}

EditorWindows::EditorWindows(MainWindowServices& services) : services_(services) {
  for (const StartupWindow& window : StartupOrder()) Create(window);
}

QWidget* EditorWindows::Create(const StartupWindow& which) {
  const int n = which.number;
  EditorWindow* made = nullptr;
  switch (which.kind) {
    case WindowKind::InDelay:
      if (!inDelay_) made = inDelay_ = new TfmInDelay(services_);
      break;
    case WindowKind::OutDelay:
      if (!outDelay_) made = outDelay_ = new TfmOutDelay(services_);
      break;
    case WindowKind::PeqIn:
      if (n >= 0 && n < model::kInputCount && !peq_[n])
        made = peq_[n] = ByNumber<EqWindowBase>(n, Inputs{}, [this](auto i) { return makeInputPeq<i()>(services_); });
      break;
    case WindowKind::GateIn:
      if (n >= 0 && n < model::kInputCount && !gate_[n])
        made = gate_[n] = ByNumber<GateEditorWindow>(n, Inputs{}, [this](auto i) { return makeGate<i()>(services_); });
      break;
    case WindowKind::PeqOut:
      // Output n, counted from 1, shares peq_ with the inputs and sits after them: with
      // kInputCount 4, output 1 lands in peq_[4], the slot that Peq(4) returns.
      if (n >= 1 && n <= model::kOutputCount && !peq_[model::kInputCount + n - 1])
        made = peq_[model::kInputCount + n - 1] =
            ByNumber<EqWindowBase>(n, Outputs{}, [this](auto o) { return makeOutputPeq<o()>(services_); });
      break;
    case WindowKind::CompOut:
      if (n >= 1 && n <= model::kOutputCount && !comp_[n - 1])
        made = comp_[n - 1] = ByNumber<CompEditorWindow>(n, Outputs{}, [this](auto o) { return makeComp<o()>(services_); });
      break;
    default:
      break;
  }
  // Only a newly made window is recorded. An existing window or an unknown kind gives null, so
  // nothing is added to all_, or deleted, twice.
  if (made) all_.push_back(made);
  return made;
}

EditorWindows::~EditorWindows() {
  for (auto it = all_.rbegin(); it != all_.rend(); ++it) delete *it;
}

EqWindowBase* EditorWindows::Peq(int channel) const {
  return channel >= 0 && channel < model::kChannelCount ? peq_[channel] : nullptr;
}

GateEditorWindow* EditorWindows::Gate(int inputChannel) const {
  return inputChannel >= 0 && inputChannel < model::kInputCount ? gate_[inputChannel] : nullptr;
}

CompEditorWindow* EditorWindows::Comp(int outputChannel) const {
  // Output channels follow the inputs: with kInputCount 4, channel 4 maps to comp_[0], and any
  // input channel gives a negative n and so null.
  const int n = outputChannel - model::kInputCount;
  return n >= 0 && n < model::kOutputCount ? comp_[n] : nullptr;
}

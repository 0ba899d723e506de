#include "app/editor_windows.h"

#include "editors/input/input_editor_windows.h"
#include "editors/output/output_editor_windows.h"

namespace {

// Creates the named window of input `Input` / output `Output` when the build
// has it; the branch for a missing channel is never instantiated.
template <int Input>
PeqEditorWindow* makeInputPeq(MainWindowServices& services) {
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
PeqEditorWindow* makeOutputPeq(MainWindowServices& services) {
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

}  // namespace

EditorWindows::EditorWindows(MainWindowServices& services) {
  auto keep = [this](EditorWindow* window) {
    if (window) all_.push_back(window);
  };
  // A null window is one this build does not have; its slot is never touched.
  auto input = [&](int i, PeqEditorWindow* w) {
    if (w) keep(peq_[i] = w);
  };
  auto output = [&](int n, PeqEditorWindow* w) {
    if (w) keep(peq_[model::kInputCount + n - 1] = w);
  };
  auto gate = [&](int i, GateEditorWindow* w) {
    if (w) keep(gate_[i] = w);
  };
  auto comp = [&](int n, CompEditorWindow* w) {
    if (w) keep(comp_[n - 1] = w);
  };

  keep(inDelay_ = new TfmInDelay(services));
  keep(outDelay_ = new TfmOutDelay(services));
  input(0, makeInputPeq<0>(services));
  output(1, makeOutputPeq<1>(services));
  output(2, makeOutputPeq<2>(services));
  output(4, makeOutputPeq<4>(services));
  output(3, makeOutputPeq<3>(services));
  output(5, makeOutputPeq<5>(services));
  comp(8, makeComp<8>(services));
  gate(0, makeGate<0>(services));
  gate(1, makeGate<1>(services));
  output(7, makeOutputPeq<7>(services));
  output(8, makeOutputPeq<8>(services));
  gate(2, makeGate<2>(services));
  gate(3, makeGate<3>(services));
  input(2, makeInputPeq<2>(services));
  input(3, makeInputPeq<3>(services));
  input(1, makeInputPeq<1>(services));
  output(6, makeOutputPeq<6>(services));
  comp(1, makeComp<1>(services));
  comp(2, makeComp<2>(services));
  comp(3, makeComp<3>(services));
  comp(4, makeComp<4>(services));
  comp(5, makeComp<5>(services));
  comp(6, makeComp<6>(services));
  comp(7, makeComp<7>(services));
}

EditorWindows::~EditorWindows() {
  for (auto it = all_.rbegin(); it != all_.rend(); ++it) delete *it;
}

PeqEditorWindow* EditorWindows::Peq(int channel) const {
  return channel >= 0 && channel < model::kChannelCount ? peq_[channel] : nullptr;
}

GateEditorWindow* EditorWindows::Gate(int inputChannel) const {
  return inputChannel >= 0 && inputChannel < model::kInputCount ? gate_[inputChannel] : nullptr;
}

CompEditorWindow* EditorWindows::Comp(int outputChannel) const {
  const int n = outputChannel - model::kInputCount;
  return n >= 0 && n < model::kOutputCount ? comp_[n] : nullptr;
}

/*
 * Keeps one window pointer per kind and channel: Register stores into the matching array slot or
 * delay field, and Find reads the same slot back. Input kinds index their arrays by the channel
 * itself, output kinds by SideIndex(ch). A channel of the wrong side, or one out of range, is
 * stored nowhere and is found as null.
 */
#include "app/editor_targets.h"

#include "device/channel_index.h"

namespace {
// Returns a pointer to the element at sideIndex, or null when sideIndex is outside 0..N-1, so
// Register drops an out-of-range index.
template <std::size_t N>
EditorTarget** Slot(std::array<EditorTarget*, N>& table, int sideIndex) {
  if (sideIndex < 0 || sideIndex >= static_cast<int>(N)) return nullptr;
  return table.data() + sideIndex;
}
}  // namespace

void EditorTargets::Register(EditorKind kind, int ch, EditorTarget* window) {
  EditorTarget** slot = nullptr;
  switch (kind) {
    case EditorKind::Gate:
      if (IsInputChannel(ch)) slot = Slot(gates_, ch);
      break;
    case EditorKind::InputPeq:
      if (IsInputChannel(ch)) slot = Slot(inputPeqs_, ch);
      break;
    case EditorKind::OutputPeq:
      if (IsOutputChannel(ch)) slot = Slot(outputPeqs_, SideIndex(ch));
      break;
    case EditorKind::Comp:
      if (IsOutputChannel(ch)) slot = Slot(comps_, SideIndex(ch));
      break;
    case EditorKind::InputDelay:
      slot = &inputDelay_;
      break;
    case EditorKind::OutputDelay:
      slot = &outputDelay_;
      break;
  }
  // A null slot means the kind and channel did not match, and the window is ignored. Registering
  // the same kind and channel again replaces the earlier pointer.
  if (slot) *slot = window;
}

EditorTarget* EditorTargets::Find(EditorKind kind, int ch) const {
  auto* self = const_cast<EditorTargets*>(this);
  switch (kind) {
    case EditorKind::Gate:
      return IsInputChannel(ch) ? *Slot(self->gates_, ch) : nullptr;
    case EditorKind::InputPeq:
      return IsInputChannel(ch) ? *Slot(self->inputPeqs_, ch) : nullptr;
    case EditorKind::OutputPeq:
      return IsOutputChannel(ch) ? *Slot(self->outputPeqs_, SideIndex(ch)) : nullptr;
    case EditorKind::Comp:
      return IsOutputChannel(ch) ? *Slot(self->comps_, SideIndex(ch)) : nullptr;
    case EditorKind::InputDelay:
      return inputDelay_;
    case EditorKind::OutputDelay:
      return outputDelay_;
  }
  return nullptr;
}

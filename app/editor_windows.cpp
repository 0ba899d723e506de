#include "app/editor_windows.h"

#include "device/channel_index.h"

namespace {
template <std::size_t N>
EditorWindow** Slot(std::array<EditorWindow*, N>& table, int sideIndex) {
  if (sideIndex < 0 || sideIndex >= static_cast<int>(N)) return nullptr;
  return table.data() + sideIndex;
}
}  // namespace

void EditorWindows::Register(EditorKind kind, int ch, EditorWindow* window) {
  EditorWindow** slot = nullptr;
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
  if (slot) *slot = window;
}

EditorWindow* EditorWindows::Find(EditorKind kind, int ch) const {
  auto* self = const_cast<EditorWindows*>(this);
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

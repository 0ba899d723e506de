/*
 * Wraps each existing editor window in an adapter typed on its own class and registers it by kind
 * and channel. The adapters stay in adapters_, so the pointers held by EditorTargets remain valid
 * while this object lives.
 */
#include "app/editor_window_targets.h"

#include "app/editor_windows.h"
#include "device/channel_index.h"
#include "editors/input/gate_editor_window.h"
#include "editors/input/input_delay_window.h"
#include "editors/eq/eq_window_base.h"
#include "editors/output/comp_editor_window.h"
#include "editors/output/output_delay_window.h"

void EditorWindowTargets::Bind(EditorTargets& targets, const EditorWindows& windows) {
  auto bind = [&](EditorKind kind, int ch, auto* window) {
    // A window the build lacks comes back null and is skipped, so no adapter around nothing is
    // registered.
    if (!window) return;
    using W = std::remove_pointer_t<decltype(window)>;
    adapters_.push_back(std::make_unique<EditorTargetAdapter<W>>(*window));
    targets.Register(kind, ch, adapters_.back().get());
  };
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    if (IsInputChannel(ch)) {
      bind(EditorKind::Gate, ch, windows.Gate(ch));
      bind(EditorKind::InputPeq, ch, windows.Peq(ch));
    } else {
      bind(EditorKind::OutputPeq, ch, windows.Peq(ch));
      bind(EditorKind::Comp, ch, windows.Comp(ch));
    }
  }
  bind(EditorKind::InputDelay, 0, windows.InDelay());
  bind(EditorKind::OutputDelay, 0, windows.OutDelay());
}

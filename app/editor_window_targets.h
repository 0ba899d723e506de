// Binds the program's editor windows to the panel's targets, so the panel
// and the link operations reach them by kind and channel.
#pragma once
#include <memory>
#include <vector>

#include "app/editor_targets.h"

class EditorWindows;

class EditorWindowTargets {
 public:
  // Registers every window the build has; keeps the adapters.
  void Bind(EditorTargets& targets, const EditorWindows& windows);

 private:
  std::vector<std::unique_ptr<EditorTarget>> adapters_;
};

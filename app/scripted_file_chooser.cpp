/*
 * Records each kind asked for and holds the latest callback as the open dialog. Queued paths
 * answer it one event-loop turn later.
 */
#include "app/scripted_file_chooser.h"

#include <QTimer>

void ScriptedFileChooser::choose(Kind kind, Chosen onChosen) {
  asked_.push_back(kind);
  // A new request replaces the callback of an unanswered one.
  pending_ = std::move(onChosen);
  if (answers_.empty()) return;
  const QString path = answers_.front();
  answers_.pop_front();
  QTimer::singleShot(0, this, [this, path] { answer(path); });
}

void ScriptedFileChooser::answer(const QString& path) {
  // The callback is cleared before it runs, so it can open another chooser.
  Chosen chosen = std::move(pending_);
  pending_ = {};
  if (chosen) chosen(path);
}

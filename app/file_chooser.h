// The main window's four file dialogs, reached through one small interface so
// that the file workflows run in tests with scripted answers.
//
// A choice is asynchronous: choose() opens the dialog and returns at once;
// the answer comes later from the event loop, never from inside choose().
#pragma once

#include <QString>
#include <functional>

class FileChooser {
 public:
  enum class Kind {
    OpenPreset,  // odOpenPreset: "*.prs"
    SavePreset,  // sdSavePreset: "*.prs", asks before overwriting, starts with no name
    OpenUnit,    // odOpenUnit: "*.unt"
    SaveUnit,    // sdSaveUnit: "*.unt", asks before overwriting
  };
  // The chosen file's full path; empty when the user cancelled.
  using Chosen = std::function<void(const QString& path)>;

  virtual ~FileChooser() = default;
  virtual void choose(Kind kind, Chosen onChosen) = 0;
};

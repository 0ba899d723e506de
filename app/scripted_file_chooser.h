// A file chooser for tests: it shows nothing, records which dialog was asked
// for, and answers with the paths the test queued (an empty path cancels).
// With nothing queued the dialog stays "open" until answer(). Answers follow
// one turn of the event loop later, as a user's would.
#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <vector>

#include "app/file_chooser.h"

class ScriptedFileChooser : public QObject, public FileChooser {
  Q_OBJECT
 public:
  using QObject::QObject;

  void queueAnswer(const QString& path) { answers_.push_back(path); }
  // Answers the dialog that is open.
  void answer(const QString& path);

  const std::vector<Kind>& asked() const { return asked_; }
  bool isOpen() const { return static_cast<bool>(pending_); }

  void choose(Kind kind, Chosen onChosen) override;

 private:
  std::deque<QString> answers_;
  std::vector<Kind> asked_;
  Chosen pending_;
};

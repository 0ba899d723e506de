// The file dialogs of the running program: the main window's odOpenPreset,
// sdSavePreset, odOpenUnit and sdSaveUnit, opened window-modal without a
// nested event loop. Each is created when it is first used (a file dialog is
// costly to build and most runs open none), then kept for the whole run.
#pragma once

#include <QFileDialog>
#include <QObject>
#include <array>

#include "app/file_chooser.h"

// A file dialog for one kind of file. A save dialog gives the chosen name its
// extension before it asks about overwriting, so the question is about the
// file that will really be written.
class EditorFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  EditorFileDialog(QWidget* parent, const QString& objectName, QFileDialog::AcceptMode mode,
                   const QString& extension);

  void accept() override;

 private:
  QString extension_;
};

class WidgetFileChooser : public QObject, public FileChooser {
  Q_OBJECT
 public:
  // The dialogs belong to `parent` (the main window).
  explicit WidgetFileChooser(QWidget* parent);

  void choose(Kind kind, Chosen onChosen) override;

  // The dialog of that kind, created on first use.
  EditorFileDialog* dialog(Kind kind);
  // Whether the dialog of that kind has been created.
  bool created(Kind kind) const { return dialogs_[static_cast<std::size_t>(kind)] != nullptr; }

 private:
  QWidget* parent_;
  // In the order of Kind: odOpenPreset, sdSavePreset, odOpenUnit, sdSaveUnit.
  std::array<EditorFileDialog*, 4> dialogs_{};
  std::array<Chosen, 4> pending_;
};

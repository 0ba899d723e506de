/*
 * Builds each kind of file dialog on first request from a fixed table, keeps it, and hands its
 * result to the callback stored for that kind. choose() stores the callback before opening, and
 * the finished handler takes it out and clears the slot before calling it, so each answer reaches
 * one caller once. A save dialog's accept() first rewrites the selection so that it carries the
 * kind's extension.
 */
#include "app/widget_file_chooser.h"

#include <QFile>

#include "device/file_name_rule.h"

EditorFileDialog::EditorFileDialog(QWidget* parent, const QString& objectName,
                                   QFileDialog::AcceptMode mode, const QString& extension)
    : QFileDialog(parent), extension_(extension) {
  setObjectName(objectName);
  // The same dialog on every desktop, and one that opens without blocking.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setAcceptMode(mode);
  // A save may name a new file; an open needs one that already exists.
  setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  setNameFilter("*" + extension);
}

void EditorFileDialog::accept() {
  if (acceptMode() == QFileDialog::AcceptSave) {
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && !files.first().isEmpty()) {
      // The path is turned into the local 8-bit file name and back, so WithFileExtension can work
      // on std::string.
      const std::string named =
          WithFileExtension(QFile::encodeName(files.first()).toStdString(), extension_.toStdString());
      const QString path = QFile::decodeName(named.c_str());
      // The selection is replaced only when the extension changed the name; QFileDialog::accept()
      // then works on the extended name.
      if (path != files.first()) selectFile(path);
    }
  }
  QFileDialog::accept();
}

WidgetFileChooser::WidgetFileChooser(QWidget* parent) : QObject(parent), parent_(parent) {}

EditorFileDialog* WidgetFileChooser::dialog(Kind kind) {
  const auto k = static_cast<std::size_t>(kind);
  if (dialogs_[k] != nullptr) return dialogs_[k];
  // Indexed by Kind, so its order must match the enum's.
  static constexpr struct {
    const char* objectName;
    QFileDialog::AcceptMode mode;
    const char* extension;
  } kDialogs[] = {{"odOpenPreset", QFileDialog::AcceptOpen, ".prs"},
                  {"sdSavePreset", QFileDialog::AcceptSave, ".prs"},
                  {"odOpenUnit", QFileDialog::AcceptOpen, ".unt"},
                  {"sdSaveUnit", QFileDialog::AcceptSave, ".unt"}};
  auto* d = new EditorFileDialog(parent_, kDialogs[k].objectName, kDialogs[k].mode,
                                 kDialogs[k].extension);
  d->setWindowModality(Qt::WindowModal);
  connect(d, &QDialog::finished, this, [this, d, k](int result) {
    // The callback is moved out and its slot cleared before the call, so a callback that calls
    // choose() again keeps its new callback.
    Chosen chosen = std::move(pending_[k]);
    pending_[k] = {};
    QString path;
    // A rejected dialog, or one with no selection, reports an empty path.
    if (result == QDialog::Accepted && !d->selectedFiles().isEmpty()) path = d->selectedFiles().first();
    if (chosen) chosen(path);
  });
  dialogs_[k] = d;
  return d;
}

void WidgetFileChooser::choose(Kind kind, Chosen onChosen) {
  EditorFileDialog* d = dialog(kind);
  // Asked again while open, the dialog stays up and answers the newer caller.
  pending_[static_cast<std::size_t>(kind)] = std::move(onChosen);
  if (d->isVisible()) return;
  // The save-preset dialog starts with no name chosen each time; the others keep their last
  // selection.
  if (kind == Kind::SavePreset) d->selectFile(QString());
  d->open();
}

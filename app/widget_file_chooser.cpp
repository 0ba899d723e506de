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
  setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  setNameFilter("*" + extension);
}

void EditorFileDialog::accept() {
  if (acceptMode() == QFileDialog::AcceptSave) {
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && !files.first().isEmpty()) {
      const std::string named =
          WithFileExtension(QFile::encodeName(files.first()).toStdString(), extension_.toStdString());
      const QString path = QFile::decodeName(named.c_str());
      if (path != files.first()) selectFile(path);
    }
  }
  QFileDialog::accept();
}

WidgetFileChooser::WidgetFileChooser(QWidget* parent)
    : QObject(parent),
      dialogs_{new EditorFileDialog(parent, "odOpenPreset", QFileDialog::AcceptOpen, ".prs"),
               new EditorFileDialog(parent, "sdSavePreset", QFileDialog::AcceptSave, ".prs"),
               new EditorFileDialog(parent, "odOpenUnit", QFileDialog::AcceptOpen, ".unt"),
               new EditorFileDialog(parent, "sdSaveUnit", QFileDialog::AcceptSave, ".unt")} {
  for (std::size_t k = 0; k < dialogs_.size(); ++k) {
    EditorFileDialog* dialog = dialogs_[k];
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QDialog::finished, this, [this, dialog, k](int result) {
      Chosen chosen = std::move(pending_[k]);
      pending_[k] = {};
      QString path;
      if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        path = dialog->selectedFiles().first();
      if (chosen) chosen(path);
    });
  }
}

EditorFileDialog* WidgetFileChooser::dialog(Kind kind) const {
  return dialogs_[static_cast<std::size_t>(kind)];
}

void WidgetFileChooser::choose(Kind kind, Chosen onChosen) {
  EditorFileDialog* d = dialog(kind);
  // Asked again while open, the dialog stays up and answers the newer caller.
  pending_[static_cast<std::size_t>(kind)] = std::move(onChosen);
  if (d->isVisible()) return;
  if (kind == Kind::SavePreset) d->selectFile(QString());
  d->open();
}

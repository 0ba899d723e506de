/*
 * Puts the caption beside the edit, with OK and close beneath them, pushed right by a stretch. The
 * vertical layout built on the dialog installs itself there and holds both rows.
 */
#include "app/dialogs/password_dialog_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void LayOutPasswordDialog(QDialog& dialog, QLabel& caption, QLineEdit& edit, QPushButton& ok,
                          QPushButton& close) {
  auto* row = new QHBoxLayout;
  row->addWidget(&caption);
  row->addWidget(&edit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(&ok);
  buttons->addWidget(&close);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(20, 18, 20, 12);
  layout->setSpacing(14);
  layout->addLayout(row);
  layout->addLayout(buttons);
}

// The one layout of the two password dialogs (lock setup and unlock): the
// caption and the edit on one row, OK and the closing button right-aligned
// below.
#pragma once

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

void LayOutPasswordDialog(QDialog& dialog, QLabel& caption, QLineEdit& edit, QPushButton& ok,
                          QPushButton& close);

// The edit of a four-character device password: at most four characters,
// typed letters become upper case, each character shows as '*', and the
// input method is off.
#pragma once

#include <QLineEdit>

class PasswordEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit PasswordEdit(QWidget* parent = nullptr);
};

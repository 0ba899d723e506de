/*
 * Turns typed text into the four-byte lock password, upper-cased, cut or NUL-padded.
 */
#include "app/dialogs/lock_password.h"

#include <QByteArray>

std::string lockPasswordBytes(const QString& typed) {
  const QByteArray latin1 = typed.left(kLockPasswordLength).toUpper().toLatin1();
  std::string bytes(kLockPasswordLength, '\0');
  for (int i = 0; i < latin1.size() && i < kLockPasswordLength; ++i) bytes[i] = latin1[i];
  return bytes;
}

/*
 * Accepts a text only when each of its UTF-16 code units is an ASCII digit or a point.
 */
#include "editors/numeric_text.h"

bool IsNumericText(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (!(u == u'.' || (u >= u'0' && u <= u'9'))) return false;
  }
  return true;
}

// The character check that the dynamics and delay entries apply to a typed
// text once its unit suffix is stripped.
#pragma once

#include <QString>

// True when every character is a decimal digit or a point. Nothing more is
// checked: an empty text, a lone point and "1.2.3" all pass, so a caller that
// needs a number (or a whole number) still has to convert the text itself and
// treat a failed conversion as invalid.
bool IsNumericText(const QString& text);

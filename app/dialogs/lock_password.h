// The device-lock password as it goes on the wire: exactly four 8-bit
// characters. Letters are upper case (the edits turn typed letters into upper
// case), characters outside the 8-bit set become '?', text beyond four
// characters is cut and a shorter text is padded with NUL bytes, so a record
// never carries bytes from past the end of what was typed.
#pragma once

#include <QString>
#include <string>

inline constexpr int kLockPasswordLength = 4;

std::string lockPasswordBytes(const QString& typed);

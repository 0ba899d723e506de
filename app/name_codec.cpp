/*
 * Converts names between QString and 8-bit Latin-1 bytes. Decoding cuts at maxBytes, then at the
 * first NUL. Encoding writes one byte per character and "?" for anything above 0xFF, stopping at
 * maxBytes.
 */
#include "app/name_codec.h"

#include <QStringView>

QString NameFromBytes(std::string_view bytes, std::size_t maxBytes) {
  // The cut to maxBytes comes first, so a NUL beyond the limit is never looked for. With no NUL,
  // find gives npos and substr keeps every byte: "AB\0C" gives "AB".
  bytes = bytes.substr(0, maxBytes);
  bytes = bytes.substr(0, bytes.find('\0'));
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string NameToBytes(const QString& text, std::size_t maxBytes) {
  std::string out;
  for (qsizetype i = 0; i < text.size() && out.size() < maxBytes; ++i) {
    const QChar c = text.at(i);
    // A surrogate pair is one character: one "?" for both halves.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    out.push_back(c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?');
  }
  return out;
}

std::string NameToFixedBytes(const QString& text, std::size_t size, char pad) {
  std::string out = NameToBytes(text, size);
  // This only pads: NameToBytes already stopped at `size` bytes.
  out.resize(size, pad);
  return out;
}

std::string WideToAnsi(const QString& text) {
  return NameToBytes(text, static_cast<std::size_t>(text.size()));
}

// The one conversion between the names a user reads or types and the 8-bit
// name bytes the processor stores (preset names, channel names).
//
// The codec is ISO-8859-1 (Latin-1): byte b is the character U+00bb and back,
// so every byte the processor holds shows as some character, and ASCII passes
// unchanged. A character outside Latin-1 becomes "?" (a character outside the
// Basic Multilingual Plane, two UTF-16 units, becomes one "?"). Encoding never
// yields more bytes than asked for and never splits a character.
#pragma once
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

// The name stored in `bytes`: the bytes up to the first NUL, at most
// `maxBytes` of them.
QString NameFromBytes(std::string_view bytes, std::size_t maxBytes);

// `text` as name bytes: at most `maxBytes` bytes, one per character, without
// padding. Characters beyond `maxBytes` are dropped.
std::string NameToBytes(const QString& text, std::size_t maxBytes);

// The same, padded with `pad` to exactly `size` bytes (channel names: NUL;
// preset names: blank).
std::string NameToFixedBytes(const QString& text, std::size_t size, char pad);

// The whole of `text` as 8-bit bytes in the same codec, for any other place
// that needs a user's text as bytes.
std::string WideToAnsi(const QString& text);

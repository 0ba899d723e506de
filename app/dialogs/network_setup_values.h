// The values of the network-setup dialog's edits: clamps applied when an edit
// is left or Enter is pressed, and what Set takes from them. Texts are
// digits only (the edits accept nothing else), at most three of them.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

inline constexpr int kMaxOctet = 255;
inline constexpr int kMinDeviceId = 1;
inline constexpr int kMaxDeviceId = 250;

// An octet of 256 or more becomes "255"; anything else stays as typed.
QString ClampOctetText(const QString& text);
// An ID above 250 becomes "250", an ID of 0 becomes "1"; anything else stays.
QString ClampIdText(const QString& text);

// The ID Set applies: 1..250; nothing for an empty or out-of-range text.
std::optional<int> DeviceIdFromText(const QString& text);

// The device address of four octet texts (the first in byte 0 of the word,
// as the address word holds it), each above 255 taken as 255; nothing when
// an octet is empty or not a number.
std::optional<uint32_t> AddressFromOctets(const std::array<QString, 4>& octets);
// The four octets of an address word, first octet first, in decimal.
std::array<QString, 4> OctetTexts(uint32_t address);
// "a.b.c.d" of an address word.
QString AddressText(uint32_t address);

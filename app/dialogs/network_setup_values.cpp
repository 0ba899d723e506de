/*
 * Converts between the network-setup dialog's edit texts and the values they stand for. Number
 * parses digits-only texts, and the clamps, the ID check and the address builder all go through
 * it, so they share its rules. OctetTexts reads the bytes in the same memory order that
 * AddressFromOctets writes them, so a word split into texts and rebuilt comes back unchanged.
 */
#include "app/dialogs/network_setup_values.h"

#include <cstring>

#include "app/link_endpoints.h"

namespace {
// The number of a digits-only text; nothing for an empty or other text.
std::optional<int> Number(const QString& text) {
  // At most nine digits, so value * 10 never overflows an int. Leading zeros count, so "007" gives
  // 7.
  if (text.isEmpty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (QChar c : text) {
    if (c < QChar('0') || c > QChar('9')) return std::nullopt;
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}
}  // namespace

QString ClampOctetText(const QString& text) {
  const std::optional<int> value = Number(text);
  return value && *value > kMaxOctet ? QString::number(kMaxOctet) : text;
}

QString ClampIdText(const QString& text) {
  const std::optional<int> value = Number(text);
  if (value && *value > kMaxDeviceId) return QString::number(kMaxDeviceId);
  // Any all-zero text, "0" or "00", becomes "1".
  if (value && *value == 0) return QString::number(kMinDeviceId);
  return text;
}

std::optional<int> DeviceIdFromText(const QString& text) {
  const std::optional<int> value = Number(text);
  if (!value || *value < kMinDeviceId || *value > kMaxDeviceId) return std::nullopt;
  return value;
}

std::optional<uint32_t> AddressFromOctets(const std::array<QString, 4>& octets) {
  uint8_t bytes[4];
  for (std::size_t i = 0; i < octets.size(); ++i) {
    const std::optional<int> value = Number(octets[i]);
    if (!value) return std::nullopt;
    // Octets land in memory order: "192","168","1","300" fills the bytes 192, 168, 1, 255, and
    // memcpy moves them into the word as they lie.
    bytes[i] = static_cast<uint8_t>(*value > kMaxOctet ? kMaxOctet : *value);
  }
  uint32_t address = 0;
  std::memcpy(&address, bytes, sizeof address);
  return address;
}

std::array<QString, 4> OctetTexts(uint32_t address) {
  uint8_t bytes[4];
  std::memcpy(bytes, &address, sizeof bytes);
  return {QString::number(bytes[0]), QString::number(bytes[1]), QString::number(bytes[2]),
          QString::number(bytes[3])};
}

QString AddressText(uint32_t address) { return QString::fromStdString(FormatIpv4(address)); }

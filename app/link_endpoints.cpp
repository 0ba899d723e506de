/*
 * Converts IPv4 addresses between dotted text and a 32-bit word whose memory bytes follow the
 * text's order. BroadcastOf parses with ParseIpv4, sets the last byte to 255 and formats the
 * result with FormatIpv4, so it accepts exactly what ParseIpv4 accepts.
 */
#include "app/link_endpoints.h"

#include <cstring>

std::optional<uint32_t> ParseIpv4(std::string_view dotted) {
  uint8_t parts[4] = {};
  int part = 0;
  // -1 marks a part with no digit yet, which rejects empty parts such as "1..2" or a trailing dot.
  int value = -1;
  for (char c : dotted) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      // Fails as soon as a part passes 255; leading zeros are accepted ("010" reads as 10).
      if (value > 255) return std::nullopt;
    } else if (c == '.') {
      if (value < 0 || part >= 3) return std::nullopt;
      parts[part++] = static_cast<uint8_t>(value);
      value = -1;
    } else {
      return std::nullopt;
    }
  }
  // Exactly four parts are required: "1.2.3" ends with part 2 and fails.
  if (value < 0 || part != 3) return std::nullopt;
  parts[3] = static_cast<uint8_t>(value);
  uint32_t address = 0;
  // Copying the bytes keeps the text's order in memory whatever the host's endianness.
  std::memcpy(&address, parts, sizeof address);
  return address;
}

std::string FormatIpv4(uint32_t address) {
  uint8_t parts[4];
  std::memcpy(parts, &address, sizeof parts);
  std::string text;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text += '.';
    text += std::to_string(parts[i]);
  }
  return text;
}

std::string BroadcastOf(std::string_view dotted) {
  const std::optional<uint32_t> address = ParseIpv4(dotted);
  if (!address) return {};
  uint8_t parts[4];
  std::memcpy(parts, &*address, sizeof parts);
  parts[3] = 255;
  uint32_t broadcast = 0;
  std::memcpy(&broadcast, parts, sizeof broadcast);
  return FormatIpv4(broadcast);
}

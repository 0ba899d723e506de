// Little-endian 16-bit access to byte buffers (image, pages, payloads). Every
// access is bounds-checked: a read past the end yields 0 and a write past the
// end changes nothing, so a bad offset can never touch foreign memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr bool FitsIn(std::size_t size, std::size_t offset, std::size_t count) {
  return offset <= size && count <= size - offset;
}

inline constexpr uint16_t ReadLe16(std::span<const uint8_t> bytes, std::size_t offset) {
  if (!FitsIn(bytes.size(), offset, 2)) return 0;
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Returns false (and writes nothing) when the word does not fit.
inline constexpr bool WriteLe16(std::span<uint8_t> bytes, std::size_t offset, uint16_t value) {
  if (!FitsIn(bytes.size(), offset, 2)) return false;
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
  return true;
}

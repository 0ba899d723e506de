// Helpers shared by the codec and assembler tests.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <initializer_list>

#include "device/bytes.h"

// A link frame around `code` and `payload`, with a correct check byte.
inline Bytes MakeFrame(uint8_t byte2, uint8_t byte3, uint8_t code, const Bytes& payload) {
  // Sized once: growing the six-byte head makes GCC 12 warn about the copy
  // in the reallocation, although it stays in bounds.
  Bytes f(payload.size() + 9);
  const uint8_t head[] = {0x10, 0x02, byte2, byte3, static_cast<uint8_t>(payload.size() + 1), code};
  auto out = std::copy(std::begin(head), std::end(head), f.begin());
  out = std::copy(payload.begin(), payload.end(), out);
  *out++ = 0x10;
  *out++ = 0x03;
  uint8_t check = 0;
  for (auto b = f.begin(); b != out; ++b) check ^= *b;
  *out = check;
  return f;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

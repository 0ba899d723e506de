// Helpers shared by the codec and assembler tests.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "device/bytes.h"

// A link frame around `code` and `payload`, with a correct check byte.
inline Bytes MakeFrame(uint8_t byte2, uint8_t byte3, uint8_t code, const Bytes& payload) {
  Bytes f = {0x10, 0x02, byte2, byte3, static_cast<uint8_t>(payload.size() + 1), code};
  f.insert(f.end(), payload.begin(), payload.end());
  f.push_back(0x10);
  f.push_back(0x03);
  uint8_t check = 0;
  for (uint8_t b : f) check ^= b;
  f.push_back(check);
  return f;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

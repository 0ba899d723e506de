// The byte sequence used for frames, payloads and image pages throughout the
// device core.
#pragma once
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The simulated processor's contact with the frame codec: taking a request
// frame apart and building a reply frame.
#pragma once
#include <cstdint>
#include <optional>

#include "tests/sim/sim_image.h"
#include "tests/sim/simulated_processor.h"

// A request frame that passes the framing tests and whose length byte matches
// its size; nothing otherwise. The device ID is the addressed one (byte 3).
std::optional<SimRequest> SimParseRequest(const Bytes& frame);

// A reply frame: byte 2 (and byte 3) carry the answering device ID; the check
// byte follows the rule.
Bytes SimEncodeReply(std::uint8_t deviceId, std::uint8_t code, const Bytes& payload,
                     SimCheckByte rule);

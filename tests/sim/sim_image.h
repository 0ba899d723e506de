// Byte-level access to a parameter image and the factory-default image, as the
// simulated processor keeps them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "device/bytes.h"
#include "tests/sim/sim_model.h"

// Little-endian words; reads and writes outside the image do nothing (read 0).
std::uint16_t SimGetWord(const Bytes& image, std::size_t offset);
void SimPutWord(Bytes& image, std::size_t offset, std::uint16_t value);
// Copies text into a fixed-width field, padding with pad.
void SimPutText(Bytes& image, std::size_t offset, std::size_t width, std::string_view text,
                std::uint8_t pad);

// The processor's factory program for the model (reserved words 0).
Bytes SimFactoryImage(const SimModel& model);

// 14-character preset name field, blank-padded.
std::string SimPresetNameText(const Bytes& image);

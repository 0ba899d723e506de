// The identify reply must name this program's processor model and version.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

enum class IdentifyVerdict { Accepted, WrongModel, WrongVersion };

// `modelWord` is the model's 6-character word, `identifyText` the model and
// version text the reply must start with; payload bytes are characters.
IdentifyVerdict CheckIdentify(const std::vector<uint8_t>& payload, std::string_view modelWord,
                              std::string_view identifyText);

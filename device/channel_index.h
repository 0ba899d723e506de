// Channel numbering shared by the model, the wire and the windows: inputs
// first (0 .. inputs-1), then outputs. Within its side a channel has a side
// index (input i, output j), which is also its bit in link and mute masks.
#pragma once
#include "model_config.h"

inline constexpr bool IsInputChannel(int ch) { return ch >= 0 && ch < model::kInputCount; }
inline constexpr bool IsOutputChannel(int ch) {
  return ch >= model::kInputCount && ch < model::kChannelCount;
}
inline constexpr bool IsValidChannel(int ch) { return ch >= 0 && ch < model::kChannelCount; }

// Position of the channel within its side: input i, or output j.
inline constexpr int SideIndex(int ch) {
  return ch < model::kInputCount ? ch : ch - model::kInputCount;
}
// ChannelIndex of the first channel on ch's side.
inline constexpr int SideFirstChannel(int ch) {
  return ch < model::kInputCount ? 0 : model::kInputCount;
}
inline constexpr int SideChannelCount(int ch) {
  return ch < model::kInputCount ? model::kInputCount : model::kOutputCount;
}
// Number of PEQ bands of ch's side.
inline constexpr int kInputBandCount = 5;
inline constexpr int kOutputBandCount = 7;
inline constexpr int BandCount(int ch) {
  return IsInputChannel(ch) ? kInputBandCount : kOutputBandCount;
}

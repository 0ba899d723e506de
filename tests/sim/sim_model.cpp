/*
 * Defines the two known models by their channel counts and maps each channel to the absolute
 * offsets of its record fields. Input records come first, from InputBase, then output records, so
 * an output's record index is its channel number minus the input count. Each field accessor adds
 * the side's own field offset to that base.
 */
#include "tests/sim/sim_model.h"

SimModel SimModel::Kestra() { return SimModel{"4x8", "KESTRA", "KESTRA V010", 4, 8}; }

SimModel SimModel::Mirlot() { return SimModel{"2x6", "MIRLOT", "MIRLOT V010", 2, 6}; }

// Names must match exactly, so "4X8" or an empty name gives nothing.
std::optional<SimModel> SimModel::FromName(std::string_view name) {
  if (name == "4x8") return Kestra();
  if (name == "2x6") return Mirlot();
  return std::nullopt;
}

// For 4x8, channel 5 (Out2) starts at 16 + 60 * 4 + 74 * 1 = 330.
std::size_t SimModel::ChannelBase(int ch) const {
  if (IsInput(ch)) return InputBase() + kInputRecordSize * static_cast<std::size_t>(ch);
  return OutputBase() + kOutputRecordSize * static_cast<std::size_t>(ch - inputs);
}

std::size_t SimModel::Crossover(int ch) const {
  return ChannelBase(ch) + (IsInput(ch) ? kInCrossover : kOutCrossover);
}

std::size_t SimModel::PeqBand(int ch, int band) const {
  return ChannelBase(ch) + (IsInput(ch) ? kInPeq : kOutPeq) +
         kBandSize * static_cast<std::size_t>(band);
}

std::size_t SimModel::Gain(int ch) const {
  return ChannelBase(ch) + (IsInput(ch) ? kInGain : kOutGain);
}

std::size_t SimModel::Polarity(int ch) const {
  return ChannelBase(ch) + (IsInput(ch) ? kInPolarity : kOutPolarity);
}

std::size_t SimModel::Delay(int ch) const {
  return ChannelBase(ch) + (IsInput(ch) ? kInDelay : kOutDelay);
}

std::size_t SimModel::LinkMask(int ch) const {
  return ChannelBase(ch) + (IsInput(ch) ? kInLink : kOutLink);
}

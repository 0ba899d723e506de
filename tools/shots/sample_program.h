// What the window pictures show: a program with non-default values (names,
// gains across the scale, mutes, polarities, routing, a limiting compressor,
// a sine test signal) and a level reply with live meters and limiters. Set
// the model's send-suppress flag while filling it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device/channel_index.h"
#include "device/unit_control.h"
#include "model_config.h"

namespace sample {

inline void FillSampleProgram(LUnitControl& model) {
  const int inputs = model::kInputCount;
  const char* inputNames[] = {"Vocal L", "Vocal R", "Keys", "Playback"};
  const char* outputNames[] = {"Sub L", "Sub R", "MAIN-L12", "WWWWWWWW", "High L", "High R", "Fill", "Monitor"};
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    const char* name = IsInputChannel(ch) ? inputNames[ch] : outputNames[SideIndex(ch)];
    std::string bytes(name);
    bytes.resize(8, '\0');
    model.SetChannelName(ch, bytes);
  }
  // Gains across the scale: the bottom, the 0.5 dB range, 0 dB, the top.
  const int gains[] = {0, 69, 250, 280, 330, 400, 180, 275, 300, 279, 80, 81};
  for (int ch = 0; ch < model::kChannelCount; ++ch) model.SetGain(ch, static_cast<uint16_t>(gains[ch]));
  model.SetMute(1, 1);
  model.SetPolarity(0, 1);
  model.SetMute(inputs + 2, 1);
  model.SetPolarity(inputs + 1, 1);
  model.SetPolarity(inputs + 3, 1);
  // Routing: a few outputs from several inputs.
  model.SetMatrix(inputs + 0, 0x03);
  model.SetMatrix(inputs + 1, 0x02);
  model.SetMatrix(inputs + 2, inputs > 2 ? 0x0F : 0x03);
  model.SetMatrix(inputs + 3, 0x00);
  CompParams comp = model.GetComp(inputs + 4);
  comp.ratio = 15;
  model.SetComp(inputs + 4, comp);
  model.SetTestSource(3);
  model.SetTestFreq(18);  // 1.25KHz
  model.StorePresetName(std::string_view("Main Stage    "));
}

inline std::vector<uint8_t> SampleLevelReply() {
  std::vector<uint8_t> payload(3 * model::kChannelCount + 1, 0xFF);
  // b1 is the high byte: 0x08 is 0 dB, 0x01 about -18 dB, b0 0x80 about -24 dB.
  const uint8_t levels[][3] = {{0x80, 0, 0}, {0x10, 0, 0}, {0, 0x01, 0}, {0x01, 0, 0},
                               {0x40, 0, 0}, {0, 0x02, 0}, {0x20, 0, 0}, {0xFF, 0xFF, 0xFF},
                               {0, 0x08, 0}, {0x04, 0, 0}, {0xC0, 0, 0}, {0x08, 0, 0}};
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    for (int b = 0; b < 3; ++b) payload[3 * ch + b] = levels[ch][b];
  }
  payload.back() = 0x11;  // limiters of outputs 1 and 5 acting
  return payload;
}

}  // namespace sample

// The preset-file and unit-file bodies of the device model.
#include <algorithm>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/file_format.h"
#include "device/unit_control.h"

namespace {
const ImageLayout& L = kImageLayout;
constexpr const FileFormat& F = kFileFormat;

uint8_t Bit(uint16_t mask, int bit) { return (mask >> bit & 1u) ? 1 : 0; }
}  // namespace

// Both file bodies are sized once and filled in order: growing a vector that
// was built at its exact size makes GCC 12 warn about the copy in the
// reallocation, although it stays in bounds.
Bytes LUnitControl::ToPresetText() const {
  const auto body = image_.View().subspan(FileFormat::kPresetBodyFirst, F.PresetBodySize());
  Bytes text(F.marker.size() + body.size());
  std::copy(body.begin(), body.end(), std::copy(F.marker.begin(), F.marker.end(), text.begin()));
  return text;
}

bool LUnitControl::LoadPresetAndSend(std::span<const uint8_t> body) {
  if (body.size() < F.PresetBodySize()) return false;
  // The body is the image from the preset name on, so it goes in as one
  // block; the test-signal words, the reserved words and the EQ-bypass masks
  // are not in a preset file and keep their values.
  image_.CopyIn(FileFormat::kPresetBodyFirst, body.first(F.PresetBodySize()));

  const uint8_t id = host_.GetDeviceId();
  const auto send = [this](const LCmd& record) { Send(record, kQueueAppend); };
  const auto channel = [](int ch) { return static_cast<uint8_t>(ch); };
  const auto link = [&](int ch) {
    send(CM_MCS_CMD(id, CMD_LINK, channel(ch), static_cast<uint8_t>(GetLinkMask(ch) & 0xFF)));
  };
  const auto crossover = [&](int ch) {
    const CrossoverParams x = GetCrossover(ch);
    send(CM_MCS_HIGH_PASS(id, channel(ch), x.highPassFreq, x.highPassType));
    send(CM_MCS_LOW_PASS(id, channel(ch), x.lowPassFreq, x.lowPassType));
  };
  const auto gainPolarityDelay = [&](int ch) {
    send(CM_MCS_GAIN(id, channel(ch), GetGain(ch)));
    send(CM_MCS_POLARITY(id, channel(ch), GetPolarity(ch) ? 1 : 0));
    send(CM_MCS_DELAY(id, channel(ch), GetDelay(ch)));
  };

  // The batch opens with the preset name, twice.
  const std::string_view name = PresetName();
  send(CM_MCS_PRESETNAME(id, name));
  send(CM_MCS_PRESETNAME(id, name));
  for (int ch = 0; ch < model::kInputCount; ++ch) {
    send(CM_MCS_CHANNEL_NAME(id, channel(ch), GetChannelName(ch)));
    send(CM_MCS_GATE(id, channel(ch), GetGate(ch)));
    crossover(ch);
    gainPolarityDelay(ch);
    link(ch);
  }
  for (int ch = model::kInputCount; ch < model::kChannelCount; ++ch) {
    send(CM_MCS_CHANNEL_NAME(id, channel(ch), GetChannelName(ch)));
    send(CM_MCS_MATRIX(id, channel(ch), GetMatrix(ch)));
    crossover(ch);
    send(CM_MCS_COMP(id, channel(ch), GetComp(ch)));
    gainPolarityDelay(ch);
    link(ch);
  }
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    send(CM_MCS_MUTE(id, channel(ch), Bit(image_.Word(L.MuteMask(ch)), SideIndex(ch))));
  }
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    const uint16_t bypass = image_.Word(L.BandBypassMask(ch));
    for (int band = 0; band < BandCount(ch); ++band) {
      send(CM_MCS_PEQ(id, channel(ch), static_cast<uint8_t>(band), GetPeqBand(ch, band),
                      Bit(bypass, band)));
    }
  }
  return true;
}

Bytes LUnitControl::UnitFileBody() const {
  const std::size_t recordLine = F.RecordSize() + kLineEnd.size();
  Bytes file(F.marker.size() + unitInfo_.size() + kPresetCount * recordLine);
  auto out = std::copy(F.marker.begin(), F.marker.end(), file.begin());
  out = std::copy(unitInfo_.begin(), unitInfo_.end(), out);
  for (int slot = 0; slot < kPresetCount; ++slot) {
    if (IsPresetPresent(slot)) {
      const StoredPreset& preset = stored_[static_cast<std::size_t>(slot)];
      *out++ = preset.number;
      const auto image = preset.image.View().first(F.RecordSize() - 1);
      out = std::copy(image.begin(), image.end(), out);
    } else {
      out = std::fill_n(out, F.RecordSize(), FileFormat::kEmptyRecordFill);
    }
    out = std::copy(kLineEnd.begin(), kLineEnd.end(), out);
  }
  return file;
}

FileWriteResult LUnitControl::SaveUnitFile(const std::string& path) const {
  return WriteFileReplacing(path, UnitFileBody());
}

/*
 * Keeps the editor's copy of one processor's settings in a PresetImage that starts from the
 * factory image, and mirrors edits to the device through the host. Getters read words or records
 * at layout offsets and give zero or default values for channels or bands out of range. Most
 * setters write into every channel of the edited channel's link group through ForEachMember, then
 * send one record for the edited channel unless the host reports UI sync. The store-only setters
 * and CopyChannel change the image alone. Reply handlers assemble paged data in pageBuffer_ and
 * keep preset flags, names and unit information.
 */
#include "device/unit_control.h"

#include <algorithm>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/link_group.h"

namespace {
// An alias for kImageLayout, whose methods give the image offsets used throughout.
const ImageLayout& L = kImageLayout;

// A band index must lie in [0, BandCount(ch)) of a valid channel.
bool IsValidBand(int ch, int band) {
  return IsValidChannel(ch) && band >= 0 && band < BandCount(ch);
}

// Sets or clears one bit: WithBit(0b0101, 1, true) gives 0b0111, and WithBit(0b0101, 2, false)
// gives 0b0001.
uint16_t WithBit(uint16_t mask, int bit, bool on) {
  const auto b = static_cast<uint16_t>(1u << bit);
  return static_cast<uint16_t>(on ? (mask | b) : (mask & ~b));
}

std::string_view ImageText(const PresetImage& image, std::size_t offset, std::size_t length) {
  const auto view = image.View();
  // An offset and length that do not fit inside the image give an empty view.
  if (!FitsIn(view.size(), offset, length)) return {};
  // The text is not trimmed, so any NUL padding stays in the view.
  return {reinterpret_cast<const char*>(view.data() + offset), length};
}
}  // namespace

// Getters return factory values until state has been received.
LUnitControl::LUnitControl(UnitControlHost& host) : host_(host), image_(PresetImage::Factory()) {}

// ---- getters ----------------------------------------------------------------

uint16_t LUnitControl::GetGain(int ch) const {
  return IsValidChannel(ch) ? image_.Word(L.Gain(ch)) : 0;
}

uint16_t LUnitControl::GetDelay(int ch) const {
  return IsValidChannel(ch) ? image_.Word(L.Delay(ch)) : 0;
}

bool LUnitControl::GetPolarity(int ch) const {
  return IsValidChannel(ch) && image_.Word(L.Polarity(ch)) != 0;
}

bool LUnitControl::GetMute(int ch) const {
  // The mute word holds one bit per channel position on its side; SideIndex picks the bit, so side
  // index 2 tests bit 2 (value 4).
  return IsValidChannel(ch) && (image_.Word(L.MuteMask(ch)) >> SideIndex(ch) & 1u);
}

uint16_t LUnitControl::GetLinkMask(int ch) const {
  return IsValidChannel(ch) ? image_.Word(L.LinkMask(ch)) : 0;
}

uint16_t LUnitControl::GetMatrix(int outputCh) const {
  return IsOutputChannel(outputCh) ? image_.Word(L.Matrix(outputCh)) : 0;
}

PeqBand LUnitControl::GetPeqBand(int ch, int band) const {
  return IsValidBand(ch, band) ? image_.ReadPeqBand(L.PeqBand(ch, band)) : PeqBand{};
}

PeqBand LUnitControl::GetDefaultPeqBand(int ch, int band) const {
  // Read from a fresh factory image, so the current edits play no part.
  return IsValidBand(ch, band) ? PresetImage::Factory().ReadPeqBand(L.PeqBand(ch, band))
                               : PeqBand{};
}

bool LUnitControl::GetPeqBypass(int ch, int band) const {
  return IsValidBand(ch, band) && (image_.Word(L.BandBypassMask(ch)) >> band & 1u);
}

CrossoverParams LUnitControl::GetCrossover(int ch) const {
  return IsValidChannel(ch) ? image_.ReadCrossover(L.Crossover(ch)) : CrossoverParams{};
}

GateParams LUnitControl::GetGate(int inputCh) const {
  return IsInputChannel(inputCh) ? image_.ReadGate(L.Gate(inputCh)) : GateParams{};
}

CompParams LUnitControl::GetComp(int outputCh) const {
  return IsOutputChannel(outputCh) ? image_.ReadComp(L.Comp(outputCh)) : CompParams{};
}

uint16_t LUnitControl::GetEqBypassMask(int ch) const { return image_.Word(L.EqBypassMask(ch)); }

uint16_t LUnitControl::GetTestSource() const { return image_.Word(L.TestSource()); }

uint16_t LUnitControl::GetTestFreq() const { return image_.Word(L.SineFreqIndex()); }

std::string_view LUnitControl::GetChannelName(int ch) const {
  return IsValidChannel(ch) ? ImageText(image_, L.Name(ch), kChannelNameLength)
                            : std::string_view{};
}

std::string_view LUnitControl::PresetName() const {
  return ImageText(image_, ImageLayout::kPresetName, kPresetNameLength);
}

bool LUnitControl::IsPresetPresent(int slot) const {
  return slot >= 0 && slot < kPresetCount && presetFlags_[static_cast<std::size_t>(slot)] != 0;
}

// Gathers every channel's link mask and lets LinkGroup derive the group that holds ch; an invalid
// channel gives 0.
uint16_t LUnitControl::GetLinkGroup(int ch) const {
  if (!IsValidChannel(ch)) return 0;
  std::array<uint16_t, model::kChannelCount> masks{};
  for (int c = 0; c < model::kChannelCount; ++c) masks[static_cast<std::size_t>(c)] = GetLinkMask(c);
  return LinkGroup(masks, ch);
}

// ---- store-and-send setters -------------------------------------------------

template <typename Write>
void LUnitControl::ForEachMember(int ch, Write write) {
  // The edited channel always takes the value, even when the group found
  // for it does not hold its bit: the record sent for it must match the model.
  const auto members =
      static_cast<uint16_t>(GetLinkGroup(ch) | (1u << SideIndex(ch)));
  // Group bits are positions on the channel's side, so bit k means channel first + k. With first
  // 4, a mask of 0b101 writes channels 4 and 6.
  const int first = SideFirstChannel(ch);
  for (int k = 0; k < SideChannelCount(ch); ++k) {
    if (members >> k & 1u) write(first + k);
  }
}

// Every record goes out with kEncodeFrame; only the queue flag differs between setters.
void LUnitControl::Send(const LCmd& record, int queueFlag) {
  host_.SendCommand(record, queueFlag, kEncodeFrame);
}

void LUnitControl::SetPeqBand(int ch, int band, const PeqBand& peq, uint8_t bypass) {
  if (!IsValidBand(ch, band)) return;
  ForEachMember(ch, [&](int member) {
    image_.WritePeqBand(L.PeqBand(member, band), peq);
    const std::size_t at = L.BandBypassMask(member);
    image_.SetWord(at, WithBit(image_.Word(at), band, bypass != 0));
  });
  // Under UI sync the image is updated but nothing is sent. Otherwise only the edited channel's
  // record is sent, while linked members change in the image alone.
  if (host_.GetUiSync()) return;
  // kQueueReplace lets this frame take the place of a still-queued frame for the same channel and
  // band, so a fast drag sends only the newest value.
  Send(CM_MCS_PEQ(host_.GetDeviceId(), static_cast<uint8_t>(ch), static_cast<uint8_t>(band), peq,
                  bypass),
       kQueueReplace);
}

void LUnitControl::SetHighPass(int ch, const CrossoverParams& crossover) {
  if (!IsValidChannel(ch)) return;
  ForEachMember(ch, [&](int member) {
    // Only the high-pass fields are changed, so each member keeps its own low-pass settings.
    CrossoverParams stored = image_.ReadCrossover(L.Crossover(member));
    stored.highPassFreq = crossover.highPassFreq;
    stored.highPassType = crossover.highPassType;
    image_.WriteCrossover(L.Crossover(member), stored);
  });
  if (host_.GetUiSync()) return;
  Send(CM_MCS_HIGH_PASS(host_.GetDeviceId(), static_cast<uint8_t>(ch), crossover.highPassFreq,
                        crossover.highPassType),
       kQueueReplace);
}

void LUnitControl::SetLowPass(int ch, const CrossoverParams& crossover) {
  if (!IsValidChannel(ch)) return;
  ForEachMember(ch, [&](int member) {
    // Only the low-pass fields are changed, so each member keeps its own high-pass settings.
    CrossoverParams stored = image_.ReadCrossover(L.Crossover(member));
    stored.lowPassFreq = crossover.lowPassFreq;
    stored.lowPassType = crossover.lowPassType;
    image_.WriteCrossover(L.Crossover(member), stored);
  });
  if (host_.GetUiSync()) return;
  Send(CM_MCS_LOW_PASS(host_.GetDeviceId(), static_cast<uint8_t>(ch), crossover.lowPassFreq,
                       crossover.lowPassType),
       kQueueReplace);
}

void LUnitControl::SetGate(int inputCh, const GateParams& gate) {
  if (!IsInputChannel(inputCh)) return;
  ForEachMember(inputCh, [&](int member) { image_.WriteGate(L.Gate(member), gate); });
  if (host_.GetUiSync()) return;
  Send(CM_MCS_GATE(host_.GetDeviceId(), static_cast<uint8_t>(inputCh), gate), kQueueReplace);
}

void LUnitControl::SetComp(int outputCh, const CompParams& comp) {
  if (!IsOutputChannel(outputCh)) return;
  ForEachMember(outputCh, [&](int member) { image_.WriteComp(L.Comp(member), comp); });
  if (host_.GetUiSync()) return;
  Send(CM_MCS_COMP(host_.GetDeviceId(), static_cast<uint8_t>(outputCh), comp), kQueueReplace);
}

void LUnitControl::SetGain(int ch, uint16_t gainCode) {
  if (!IsValidChannel(ch)) return;
  ForEachMember(ch, [&](int member) { image_.SetWord(L.Gain(member), gainCode); });
  if (host_.GetUiSync()) return;
  Send(CM_MCS_GAIN(host_.GetDeviceId(), static_cast<uint8_t>(ch), gainCode), kQueueReplace);
}

void LUnitControl::SetDelay(int ch, uint16_t delayCode) {
  if (!IsValidChannel(ch)) return;
  ForEachMember(ch, [&](int member) { image_.SetWord(L.Delay(member), delayCode); });
  if (host_.GetUiSync()) return;
  Send(CM_MCS_DELAY(host_.GetDeviceId(), static_cast<uint8_t>(ch), delayCode), kQueueReplace);
}

void LUnitControl::SetPolarity(int ch, uint8_t polarity) {
  if (!IsValidChannel(ch)) return;
  ForEachMember(ch, [&](int member) { image_.SetWord(L.Polarity(member), polarity); });
  if (host_.GetUiSync()) return;
  Send(CM_MCS_POLARITY(host_.GetDeviceId(), static_cast<uint8_t>(ch), polarity), kQueueReplace);
}

void LUnitControl::SetMute(int ch, uint8_t on) {
  if (!IsValidChannel(ch)) return;
  // The mute word's offset is taken from ch alone, and each member sets or clears its own
  // SideIndex bit in it.
  const std::size_t at = L.MuteMask(ch);
  ForEachMember(ch, [&](int member) {
    image_.SetWord(at, WithBit(image_.Word(at), SideIndex(member), on != 0));
  });
  if (host_.GetUiSync()) return;
  Send(CM_MCS_MUTE(host_.GetDeviceId(), static_cast<uint8_t>(ch), on), kQueueReplace);
}

void LUnitControl::SetMatrix(int outputCh, uint16_t inputMask) {
  if (!IsOutputChannel(outputCh)) return;
  // The matrix is not spread over a link group: only this output's word changes.
  image_.SetWord(L.Matrix(outputCh), inputMask);
  if (host_.GetUiSync()) return;
  Send(CM_MCS_MATRIX(host_.GetDeviceId(), static_cast<uint8_t>(outputCh), inputMask),
       kQueueReplace);
}

void LUnitControl::SetLinkMask(int ch, uint16_t mask) {
  if (!IsValidChannel(ch)) return;
  image_.SetWord(L.LinkMask(ch), mask);
  if (host_.GetUiSync()) return;
  // Only the low byte of the mask is sent. kQueueAppend is used instead of kQueueReplace, so this
  // frame never takes the place of a queued one.
  Send(CM_MCS_CMD(host_.GetDeviceId(), CMD_LINK, static_cast<uint8_t>(ch),
                  static_cast<uint8_t>(mask & 0xFF)),
       kQueueAppend);
}

void LUnitControl::SetChannelName(int ch, std::string_view name) {
  if (!IsValidChannel(ch)) return;
  std::array<uint8_t, kChannelNameLength> bytes{};  // a shorter text is NUL-padded
  // Text longer than kChannelNameLength bytes is cut off.
  std::copy_n(name.begin(), std::min(name.size(), bytes.size()), bytes.begin());
  image_.CopyIn(L.Name(ch), bytes);
  if (host_.GetUiSync()) return;
  // The record is built from the stored bytes read back, so it carries the cut and padded name.
  Send(CM_MCS_CHANNEL_NAME(host_.GetDeviceId(), static_cast<uint8_t>(ch), GetChannelName(ch)),
       kQueueAppend);
}

// ---- store-only setters -----------------------------------------------------

void LUnitControl::SetEqBypassMask(int ch, uint16_t mask) {
  // The store-only setters change the image without sending anything and without spreading to
  // linked channels.
  image_.SetWord(L.EqBypassMask(ch), mask);
}

void LUnitControl::SetTestSource(uint16_t source) { image_.SetWord(L.TestSource(), source); }

void LUnitControl::SetTestFreq(uint16_t sineFreqIndex) {
  image_.SetWord(L.SineFreqIndex(), sineFreqIndex);
}

void LUnitControl::CopyChannel(int src, int dst) {
  // Copying between an input and an output is refused, since their copy ranges differ.
  if (!IsValidChannel(src) || !IsValidChannel(dst) || IsInputChannel(src) != IsInputChannel(dst))
    return;
  image_.SetWord(L.BandBypassMask(dst), image_.Word(L.BandBypassMask(src)));
  // Mute and EQ bypass are bit masks, so the source's bit value is written into the destination's
  // bit position.
  for (const std::size_t at : {L.MuteMask(src), L.EqBypassMask(src)}) {
    const bool on = image_.Word(at) >> SideIndex(src) & 1u;
    image_.SetWord(at, WithBit(image_.Word(at), SideIndex(dst), on));
  }
  const bool input = IsInputChannel(src);
  const std::size_t first = input ? InputChannel::kCopyFirst : OutputChannel::kCopyFirst;
  const std::size_t end = input ? InputChannel::kCopyEnd : OutputChannel::kCopyEnd;
  // The copy is taken from a snapshot, so the source range is read intact even if it overlaps the
  // destination.
  const PresetImage before = image_;
  image_.CopyIn(L.Channel(dst) + first, before.View().subspan(L.Channel(src) + first, end - first));
}

// ---- replies ------------------------------------------------------------------

void LUnitControl::StorePresetFlags(std::span<const uint8_t> payload) {
  // A short payload leaves the flags as they were.
  if (payload.size() < kPresetFlagsSize) return;
  // Only 255 marks a present slot; any other byte marks it empty.
  for (std::size_t k = 0; k < presetFlags_.size(); ++k) presetFlags_[k] = payload[k] == 255 ? 1 : 0;
}

void LUnitControl::SetPresetPresent(int slot) {
  if (slot >= 0 && slot < kPresetCount) presetFlags_[static_cast<std::size_t>(slot)] = 1;
}

void LUnitControl::StorePresetName(std::span<const uint8_t> nameBytes) {
  if (nameBytes.size() < kPresetNameLength) return;
  // Only the first kPresetNameLength bytes are kept; a shorter name is ignored entirely.
  image_.CopyIn(ImageLayout::kPresetName, nameBytes.first(kPresetNameLength));
}

void LUnitControl::StorePresetName(std::string_view name) {
  StorePresetName(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
}

void LUnitControl::SetPresetListName(int number, std::span<const uint8_t> payload) {
  // number is 1-based. Payload byte 0 is skipped and the next kPresetNameLength bytes form the
  // name.
  if (number < 1 || number > kPresetCount || payload.size() < 1 + kPresetNameLength) return;
  std::string name(kPresetNameLength, ' ');
  for (std::size_t i = 0; i < kPresetNameLength; ++i) {
    const uint8_t byte = payload[1 + i];
    // NUL bytes become blanks, so every listed name has the full fixed width.
    name[i] = byte == 0 ? ' ' : static_cast<char>(byte);
  }
  host_.SetRecallPresetName(number, name);
  // The recall list is indexed from 1 and the store list from 0, hence number - 1.
  host_.SetStorePresetName(number - 1, name);
}

void LUnitControl::ResetPresetNameLists() {
  for (int n = 1; n <= kPresetCount; ++n) {
    host_.SetRecallPresetName(n, kDefaultPresetName);
    host_.SetStorePresetName(n - 1, kDefaultPresetName);
  }
}

int LUnitControl::StorePage(std::span<const uint8_t> payload) {
  // An empty payload carries no page number; -1 tells callers that nothing was stored.
  if (payload.empty()) return -1;
  const int page = payload[0];
  // Page n lands at n * kPageSize, so page 3 fills from 3 * kPageSize. A page that starts past the
  // buffer is dropped but its number is still returned, and one that runs over the end is cut.
  const std::size_t at = kPageSize * static_cast<std::size_t>(page);
  if (at < pageBuffer_.size()) {
    const auto data = payload.subspan(1);
    const std::size_t count = std::min(data.size(), pageBuffer_.size() - at);
    std::copy_n(data.begin(), count, pageBuffer_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return page;
}

bool LUnitControl::ReceiveStatePage(std::span<const uint8_t> payload) {
  const int page = StorePage(payload);
  // Only the last page triggers the copy, which uses whatever the buffer holds for the earlier
  // pages; the pages are therefore expected to arrive in order.
  if (page < model::kStateLastPage) return false;
  // Bytes 0..1 are the processor's own reserved word; the current image keeps its own.
  image_.CopyIn(2, std::span<const uint8_t>(pageBuffer_).subspan(2, PresetImage::kSize - 2));
  return true;
}

bool LUnitControl::ReceivePresetPage(int number, std::span<const uint8_t> payload) {
  if (number < 1 || number > kPresetCount) return false;
  const int page = StorePage(payload);
  if (page < model::kPresetLastPage) return false;
  // number is 1-based and stored_ is 0-based.
  StoredPreset& preset = stored_[static_cast<std::size_t>(number - 1)];
  preset.number = static_cast<uint8_t>(number);
  // Where the preset pages end before the image does (the 2x6 build's last
  // ten bytes), the buffer still holds whatever was read before it, the
  // current program's: those bytes come from the factory image instead, so
  // a stored preset holds nothing of another program.
  const std::size_t covered =
      std::min(PresetImage::kSize, kPageSize * static_cast<std::size_t>(model::kPresetLastPage + 1));
  PresetImage image = PresetImage::Factory();
  std::copy_n(pageBuffer_.begin(), covered, image.MutableView().begin());
  preset.image = image;
  return true;
}

void LUnitControl::StoreUnitInfo(std::span<const uint8_t> payload) {
  // A short payload is ignored; from a longer one only the first kUnitInfoSize bytes are kept.
  if (payload.size() < kUnitInfoSize) return;
  std::copy_n(payload.begin(), kUnitInfoSize, unitInfo_.begin());
}

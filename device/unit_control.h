// LUnitControl: the editor's model of the one processor it talks to. It holds
// the current program image, the preset-slot flags, the unit information,
// the page buffer that assembles received images and the 30 stored presets.
//
// Windows read it through the getters and change it only through the
// setters. A store-and-send setter writes the value into the edited channel
// and the rest of its link group, then, unless the host suppresses sending,
// sends one record for the edited channel. Reply payloads are untrusted:
// a payload too short for its operation, or one naming a slot, preset or
// channel that does not exist, changes nothing.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "device/bytes.h"
#include "device/channel_index.h"
#include "device/file_io.h"
#include "device/parameter_records.h"
#include "device/preset_image.h"
#include "device/unit_control_host.h"
#include "model_config.h"

class LUnitControl {
 public:
  static constexpr int kPresetCount = 30;      // user presets U01..U30, slots 0..29
  static constexpr std::size_t kUnitInfoSize = 19;
  static constexpr std::size_t kPageSize = 50;
  static constexpr std::size_t kPresetFlagsSize = 30;
  // Queue flags of SendCommand: replace a still-queued frame of the same
  // command code, or always append.
  static constexpr int kQueueReplace = 0;
  static constexpr int kQueueAppend = 1;
  // Records always go out as a whole link frame.
  static constexpr int kEncodeFrame = 1;
  inline static const std::string kDefaultPresetName = "Default Preset";

  // One stored user preset: its number (1..30) and its image.
  struct StoredPreset {
    uint8_t number = 0;
    PresetImage image;
  };
  using UnitInfo = std::array<uint8_t, kUnitInfoSize>;
  using PageBuffer = std::array<uint8_t, model::kPageBufferSize>;

  explicit LUnitControl(UnitControlHost& host);
  LUnitControl(const LUnitControl&) = delete;
  LUnitControl& operator=(const LUnitControl&) = delete;

  // Getters. ch is a ChannelIndex, band a band of ch's side (0..4 inputs,
  // 0..6 outputs). An invalid channel or band reads as 0 / false / empty.
  uint16_t GetGain(int ch) const;
  uint16_t GetDelay(int ch) const;
  bool GetPolarity(int ch) const;
  bool GetMute(int ch) const;
  uint16_t GetLinkMask(int ch) const;
  uint16_t GetMatrix(int outputCh) const;
  PeqBand GetPeqBand(int ch, int band) const;
  PeqBand GetDefaultPeqBand(int ch, int band) const;  // from the factory image
  bool GetPeqBypass(int ch, int band) const;
  CrossoverParams GetCrossover(int ch) const;
  GateParams GetGate(int inputCh) const;
  CompParams GetComp(int outputCh) const;
  uint16_t GetEqBypassMask(int ch) const;  // of ch's side
  uint16_t GetTestSource() const;
  uint16_t GetTestFreq() const;
  // The channel's 8 name bytes (NUL-padded), a view into the model that stays
  // valid for the model's life; its contents change with the model.
  std::string_view GetChannelName(int ch) const;
  // The current program's 14 name bytes.
  std::string_view PresetName() const;
  // Slot k = user preset k + 1 (k = 0..29).
  bool IsPresetPresent(int slot) const;
  // The link group of ch: the mask over ch's side that the setters walk.
  uint16_t GetLinkGroup(int ch) const;

  // Setters that store into the link group and send the edited channel's
  // record (queue flag 0 unless noted).
  void SetPeqBand(int ch, int band, const PeqBand& peq, uint8_t bypass);
  void SetHighPass(int ch, const CrossoverParams& crossover);  // high-pass half only
  void SetLowPass(int ch, const CrossoverParams& crossover);   // low-pass half only
  void SetGate(int inputCh, const GateParams& gate);
  void SetComp(int outputCh, const CompParams& comp);
  void SetGain(int ch, uint16_t gainCode);
  void SetDelay(int ch, uint16_t delayCode);
  void SetPolarity(int ch, uint8_t polarity);  // non-zero = inverted
  void SetMute(int ch, uint8_t on);            // non-zero = muted
  // Setters for the one channel only.
  void SetMatrix(int outputCh, uint16_t inputMask);
  void SetLinkMask(int ch, uint16_t mask);         // sent with queue flag 1
  void SetChannelName(int ch, std::string_view name);  // 8 bytes as they are; sent with flag 1

  // Setters that only store; the caller sends what is needed.
  void SetEqBypassMask(int ch, uint16_t mask);
  void SetTestSource(uint16_t source);
  void SetTestFreq(uint16_t sineFreqIndex);
  // Copies src's processing settings (not name, matrix or link mask) onto dst
  // of the same side, with its band-bypass, mute and EQ-bypass state. Sends
  // nothing. Channels on different sides are left alone.
  void CopyChannel(int src, int dst);

  // Reply storage and the preset lists.
  void StorePresetFlags(std::span<const uint8_t> payload);  // 30 bytes, 255 = used
  void SetPresetPresent(int slot);
  // The current program's name from the first 14 bytes.
  void StorePresetName(std::span<const uint8_t> nameBytes);
  void StorePresetName(std::string_view name);
  // A preset-name reply (byte 0 slot, bytes 1..14 the name) for user preset
  // number (1..30): recall-list row number, store-list row number - 1.
  void SetPresetListName(int number, std::span<const uint8_t> payload);
  void ResetPresetNameLists();
  // A page payload: byte 0 the page number, then up to 50 image bytes.
  // Returns true when the page completed the transfer (any page number at or
  // above the last page does); the state read then replaces image bytes
  // 2..end, the preset read files the buffer as stored preset `number`.
  bool ReceiveStatePage(std::span<const uint8_t> payload);
  bool ReceivePresetPage(int number, std::span<const uint8_t> payload);
  void StoreUnitInfo(std::span<const uint8_t> payload);

  // Whole-model access.
  const PresetImage& GetImage() const { return image_; }
  void ReplaceImage(const PresetImage& image) { image_ = image; }
  const std::array<StoredPreset, kPresetCount>& GetStoredPresets() const { return stored_; }
  const std::array<uint8_t, kPresetCount>& GetPresetFlags() const { return presetFlags_; }
  const UnitInfo& GetUnitInfo() const { return unitInfo_; }
  const PageBuffer& GetPageBuffer() const { return pageBuffer_; }

  // Preset-file and unit-file bodies (unit_control_files.cpp).
  // The preset file without its line end: the marker, then image bytes 2 up
  // to the test-signal words, every byte value written.
  Bytes ToPresetText() const;
  // Loads a preset-file body (the bytes after the marker: image bytes 2 up
  // to the test-signal words) into the image and sends every parameter of
  // it, queued, whether or not sending is suppressed: a file load is the one
  // place that sends the whole program. A body too short for that changes
  // and sends nothing and returns false.
  bool LoadPresetAndSend(std::span<const uint8_t> body);
  // The unit file: marker, unit information and the 30 stored presets (the
  // empty ones as 0x64 bytes), each record followed by CR LF.
  Bytes UnitFileBody() const;
  // Writes UnitFileBody() as `path`, replacing an existing file only once
  // the new one is complete.
  FileWriteResult SaveUnitFile(const std::string& path) const;

 private:
  // The channels a store-and-send setter writes: the edited channel and the
  // rest of its link group, as ChannelIndex values.
  template <typename Write>
  void ForEachMember(int ch, Write write);
  void Send(const LCmd& record, int queueFlag);
  // Copies a page into the buffer; returns its page number, or -1 when the
  // payload holds no page number.
  int StorePage(std::span<const uint8_t> payload);

  UnitControlHost& host_;
  PresetImage image_;
  std::array<uint8_t, kPresetCount> presetFlags_{};
  UnitInfo unitInfo_{};
  PageBuffer pageBuffer_{};
  std::array<StoredPreset, kPresetCount> stored_{};
};

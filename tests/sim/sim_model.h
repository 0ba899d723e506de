// The simulated processor's model description, chosen at run time. Every
// offset of the parameter image is derived here from the channel counts, on
// its own, so that comparing the simulator's image with the editor's checks
// both layouts against each other.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct SimModel {
  std::string name;          // "4x8" or "2x6"
  std::string modelWord;     // "KESTRA" / "MIRLOT"
  std::string identifyText;  // model word, blank, version
  int inputs = 0;
  int outputs = 0;

  static SimModel Kestra();
  static SimModel Mirlot();
  // "4x8" or "2x6"; nothing for any other name.
  static std::optional<SimModel> FromName(std::string_view name);

  // Channel records.
  static constexpr std::size_t kInputRecordSize = 60;
  static constexpr std::size_t kOutputRecordSize = 74;
  static constexpr std::size_t kPageSize = 50;
  static constexpr std::size_t kNameOffset = 2;  // preset name, 14 bytes
  static constexpr std::size_t kPresetNameSize = 14;
  static constexpr std::size_t kChannelNameSize = 8;
  static constexpr int kInputBands = 5;
  static constexpr int kOutputBands = 7;
  static constexpr int kUserPresets = 30;
  static constexpr std::size_t kUnitInfoSize = 19;

  // Field offsets inside a channel record.
  static constexpr std::size_t kInGate = 8;
  static constexpr std::size_t kInPeq = 16;
  static constexpr std::size_t kInCrossover = 46;
  static constexpr std::size_t kInGain = 52;
  static constexpr std::size_t kInPolarity = 54;
  static constexpr std::size_t kInDelay = 56;
  static constexpr std::size_t kInLink = 58;
  static constexpr std::size_t kOutMatrix = 8;
  static constexpr std::size_t kOutCrossover = 10;
  static constexpr std::size_t kOutPeq = 16;
  static constexpr std::size_t kOutComp = 58;
  static constexpr std::size_t kOutGain = 66;
  static constexpr std::size_t kOutPolarity = 68;
  static constexpr std::size_t kOutDelay = 70;
  static constexpr std::size_t kOutLink = 72;
  static constexpr std::size_t kBandSize = 6;

  int Channels() const { return inputs + outputs; }
  bool IsInput(int ch) const { return ch >= 0 && ch < inputs; }
  bool IsOutput(int ch) const { return ch >= inputs && ch < Channels(); }
  bool IsChannel(int ch) const { return ch >= 0 && ch < Channels(); }
  int BandCount(int ch) const { return IsInput(ch) ? kInputBands : kOutputBands; }
  // Position of the channel inside its side (input i or output j).
  int SideIndex(int ch) const { return IsInput(ch) ? ch : ch - inputs; }
  // First channel index of the channel's side and the side's channel count.
  int SideFirst(int ch) const { return IsInput(ch) ? 0 : inputs; }
  int SideCount(int ch) const { return IsInput(ch) ? inputs : outputs; }

  std::size_t InputBase() const { return 16; }
  std::size_t OutputBase() const { return InputBase() + kInputRecordSize * inputs; }
  std::size_t ChannelBase(int ch) const;
  std::size_t InputMuteMask() const { return OutputBase() + kOutputRecordSize * outputs; }
  std::size_t OutputMuteMask() const { return InputMuteMask() + 2; }
  std::size_t BandBypassMask(int ch) const { return InputMuteMask() + 4 + 2 * ch; }
  std::size_t TestSource() const { return BandBypassMask(Channels()); }
  std::size_t SineFreqIndex() const { return TestSource() + 2; }
  std::size_t ReservedWord() const { return TestSource() + 4; }
  std::size_t InputEqBypassMask() const { return TestSource() + 6; }
  std::size_t OutputEqBypassMask() const { return TestSource() + 8; }
  std::size_t ImageSize() const { return TestSource() + 10; }
  // A stored preset carries image bytes 0 up to the test-signal words.
  std::size_t PresetPartSize() const { return TestSource(); }

  // Per-channel field offsets (absolute, in the image).
  std::size_t Name(int ch) const { return ChannelBase(ch); }
  std::size_t Crossover(int ch) const;
  std::size_t PeqBand(int ch, int band) const;
  std::size_t Gain(int ch) const;
  std::size_t Polarity(int ch) const;
  std::size_t Delay(int ch) const;
  std::size_t LinkMask(int ch) const;
  std::size_t Gate(int inputCh) const { return ChannelBase(inputCh) + kInGate; }
  std::size_t Comp(int outputCh) const { return ChannelBase(outputCh) + kOutComp; }
  std::size_t Matrix(int outputCh) const { return ChannelBase(outputCh) + kOutMatrix; }
  std::size_t MuteMask(int ch) const { return IsInput(ch) ? InputMuteMask() : OutputMuteMask(); }
  std::size_t EqBypassMask(int ch) const {
    return IsInput(ch) ? InputEqBypassMask() : OutputEqBypassMask();
  }

  // Pages of the program read (whole image) and of the stored-preset read.
  int PageCount(std::size_t bytes) const {
    return static_cast<int>((bytes + kPageSize - 1) / kPageSize);
  }
  int LastProgramPage() const { return PageCount(ImageSize()) - 1; }
  int LastPresetPage() const { return PageCount(PresetPartSize()) - 1; }
  // Level reply: three bytes per channel, then the output limiter bits.
  std::size_t LevelReplySize() const { return 3 * static_cast<std::size_t>(Channels()) + 1; }
};

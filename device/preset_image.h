// The parameter image of one program: every parameter of the processor as one
// packed byte block with little-endian words. The same bytes live in memory,
// travel in pages on the wire and are stored in preset and unit files.
//
// Layout: reserved word, preset name, one InputChannel record per input, one
// OutputChannel record per output, mute masks, one band-bypass mask per
// channel, test-signal words, a reserved word and the EQ-bypass masks.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/channel_index.h"
#include "device/little_endian.h"
#include "device/parameter_records.h"
#include "model_config.h"

// Field offsets inside an input's record.
struct InputChannel {
  static constexpr std::size_t kName = 0;  // 8 characters, NUL-padded
  static constexpr std::size_t kGate = 8;  // GateParams
  static constexpr std::size_t kPeq = 16;  // 5 x PeqBand
  static constexpr std::size_t kCrossover = 46;
  static constexpr std::size_t kGain = 52;
  static constexpr std::size_t kPolarity = 54;
  static constexpr std::size_t kDelay = 56;  // steps of 1/96 ms
  static constexpr std::size_t kLinkMask = 58;
  static constexpr std::size_t kSize = 60;
  // The processing settings a channel copy takes over: gate .. delay.
  static constexpr std::size_t kCopyFirst = 8;
  static constexpr std::size_t kCopyEnd = 58;
};

// Field offsets inside an output's record.
struct OutputChannel {
  static constexpr std::size_t kName = 0;
  static constexpr std::size_t kMatrix = 8;  // bit i = input i feeds this output
  static constexpr std::size_t kCrossover = 10;
  static constexpr std::size_t kPeq = 16;  // 7 x PeqBand
  static constexpr std::size_t kComp = 58;
  static constexpr std::size_t kGain = 66;
  static constexpr std::size_t kPolarity = 68;
  static constexpr std::size_t kDelay = 70;  // steps of 1/48 ms
  static constexpr std::size_t kLinkMask = 72;
  static constexpr std::size_t kSize = 74;
  // The processing settings a channel copy takes over: crossover .. delay.
  static constexpr std::size_t kCopyFirst = 10;
  static constexpr std::size_t kCopyEnd = 72;
};

inline constexpr std::size_t kChannelNameLength = 8;
inline constexpr std::size_t kPresetNameLength = 14;
inline constexpr std::size_t kPeqBandSize = 6;
inline constexpr std::size_t kCrossoverSize = 6;
inline constexpr std::size_t kGateSize = 8;
inline constexpr std::size_t kCompSize = 8;

// Offsets of the image for a given channel configuration. Channel-bound
// offsets take a ChannelIndex of that configuration.
struct ImageLayout {
  int inputs;
  int outputs;

  static constexpr std::size_t kReservedWord0 = 0;
  static constexpr std::size_t kPresetName = 2;
  static constexpr std::size_t kFirstInput = 16;

  constexpr std::size_t Input(int i) const { return kFirstInput + InputChannel::kSize * i; }
  constexpr std::size_t FirstOutput() const { return Input(inputs); }
  constexpr std::size_t Output(int j) const { return FirstOutput() + OutputChannel::kSize * j; }
  constexpr std::size_t InputMuteMask() const { return Output(outputs); }
  constexpr std::size_t OutputMuteMask() const { return InputMuteMask() + 2; }
  constexpr std::size_t BandBypassMask(int ch) const { return OutputMuteMask() + 2 + 2 * ch; }
  constexpr std::size_t TestSource() const { return BandBypassMask(inputs + outputs); }
  constexpr std::size_t SineFreqIndex() const { return TestSource() + 2; }
  constexpr std::size_t ReservedWord() const { return SineFreqIndex() + 2; }
  constexpr std::size_t InputEqBypassMask() const { return ReservedWord() + 2; }
  constexpr std::size_t OutputEqBypassMask() const { return InputEqBypassMask() + 2; }
  constexpr std::size_t Size() const { return OutputEqBypassMask() + 2; }
  // A stored preset's meaningful part ends before the test-signal words.
  constexpr std::size_t StoredPresetEnd() const { return TestSource(); }

  constexpr bool IsInput(int ch) const { return ch >= 0 && ch < inputs; }
  constexpr std::size_t Channel(int ch) const {
    return IsInput(ch) ? Input(ch) : Output(ch - inputs);
  }
  constexpr std::size_t Name(int ch) const { return Channel(ch); }
  constexpr std::size_t Crossover(int ch) const {
    return Channel(ch) + (IsInput(ch) ? InputChannel::kCrossover : OutputChannel::kCrossover);
  }
  constexpr std::size_t PeqBand(int ch, int band) const {
    return Channel(ch) + InputChannel::kPeq + kPeqBandSize * band;  // same offset on both sides
  }
  constexpr std::size_t Gain(int ch) const {
    return Channel(ch) + (IsInput(ch) ? InputChannel::kGain : OutputChannel::kGain);
  }
  constexpr std::size_t Polarity(int ch) const {
    return Channel(ch) + (IsInput(ch) ? InputChannel::kPolarity : OutputChannel::kPolarity);
  }
  constexpr std::size_t Delay(int ch) const {
    return Channel(ch) + (IsInput(ch) ? InputChannel::kDelay : OutputChannel::kDelay);
  }
  constexpr std::size_t LinkMask(int ch) const {
    return Channel(ch) + (IsInput(ch) ? InputChannel::kLinkMask : OutputChannel::kLinkMask);
  }
  constexpr std::size_t Gate(int inputCh) const { return Input(inputCh) + InputChannel::kGate; }
  constexpr std::size_t Comp(int outputCh) const {
    return Output(outputCh - inputs) + OutputChannel::kComp;
  }
  constexpr std::size_t Matrix(int outputCh) const {
    return Output(outputCh - inputs) + OutputChannel::kMatrix;
  }
  constexpr std::size_t MuteMask(int ch) const {
    return IsInput(ch) ? InputMuteMask() : OutputMuteMask();
  }
  constexpr std::size_t EqBypassMask(int ch) const {
    return IsInput(ch) ? InputEqBypassMask() : OutputEqBypassMask();
  }
};

inline constexpr ImageLayout kLayout4x8{4, 8};
inline constexpr ImageLayout kLayout2x6{2, 6};
// The layout of this build.
inline constexpr ImageLayout kImageLayout{model::kInputCount, model::kOutputCount};

// Each record is packed: every field starts where the one before it ends.
static_assert(InputChannel::kName + kChannelNameLength == InputChannel::kGate);
static_assert(InputChannel::kGate + kGateSize == InputChannel::kPeq);
static_assert(InputChannel::kPeq + 5 * kPeqBandSize == InputChannel::kCrossover);
static_assert(InputChannel::kCrossover + kCrossoverSize == InputChannel::kGain);
static_assert(InputChannel::kGain + 2 == InputChannel::kPolarity);
static_assert(InputChannel::kPolarity + 2 == InputChannel::kDelay);
static_assert(InputChannel::kDelay + 2 == InputChannel::kLinkMask);
static_assert(InputChannel::kLinkMask + 2 == InputChannel::kSize && InputChannel::kSize == 60);
static_assert(OutputChannel::kName + kChannelNameLength == OutputChannel::kMatrix);
static_assert(OutputChannel::kMatrix + 2 == OutputChannel::kCrossover);
static_assert(OutputChannel::kCrossover + kCrossoverSize == OutputChannel::kPeq);
static_assert(OutputChannel::kPeq + 7 * kPeqBandSize == OutputChannel::kComp);
static_assert(OutputChannel::kComp + kCompSize == OutputChannel::kGain);
static_assert(OutputChannel::kGain + 2 == OutputChannel::kPolarity);
static_assert(OutputChannel::kPolarity + 2 == OutputChannel::kDelay);
static_assert(OutputChannel::kDelay + 2 == OutputChannel::kLinkMask);
static_assert(OutputChannel::kLinkMask + 2 == OutputChannel::kSize && OutputChannel::kSize == 74);
// The PEQ bands of both sides start at the same record offset (PeqBand() relies on it).
static_assert(InputChannel::kPeq == OutputChannel::kPeq);
// A channel copy takes everything between the name (inputs) or the matrix
// mask (outputs) and the link mask.
static_assert(InputChannel::kCopyFirst == InputChannel::kGate &&
              InputChannel::kCopyEnd == InputChannel::kLinkMask);
static_assert(OutputChannel::kCopyFirst == OutputChannel::kCrossover &&
              OutputChannel::kCopyEnd == OutputChannel::kLinkMask);

static_assert(kLayout4x8.Size() == 886);
static_assert(kLayout4x8.Input(3) == 196);
static_assert(kLayout4x8.FirstOutput() == 256);
static_assert(kLayout4x8.Output(7) == 774);
static_assert(kLayout4x8.InputMuteMask() == 848 && kLayout4x8.OutputMuteMask() == 850);
static_assert(kLayout4x8.BandBypassMask(0) == 852 && kLayout4x8.BandBypassMask(11) == 874);
static_assert(kLayout4x8.TestSource() == 876 && kLayout4x8.SineFreqIndex() == 878);
static_assert(kLayout4x8.ReservedWord() == 880);
static_assert(kLayout4x8.InputEqBypassMask() == 882 && kLayout4x8.OutputEqBypassMask() == 884);
static_assert(kLayout4x8.LinkMask(11) == 256 + 74 * 7 + 72);

static_assert(kLayout2x6.Size() == 610);
static_assert(kLayout2x6.Input(1) == 76);
static_assert(kLayout2x6.FirstOutput() == 136);
static_assert(kLayout2x6.Output(5) == 506);
static_assert(kLayout2x6.LinkMask(7) == 136 + 74 * 5 + 72);
static_assert(kLayout2x6.InputMuteMask() == 580 && kLayout2x6.OutputMuteMask() == 582);
static_assert(kLayout2x6.BandBypassMask(0) == 584 && kLayout2x6.BandBypassMask(7) == 598);
static_assert(kLayout2x6.TestSource() == 600 && kLayout2x6.SineFreqIndex() == 602);
static_assert(kLayout2x6.ReservedWord() == 604);
static_assert(kLayout2x6.InputEqBypassMask() == 606 && kLayout2x6.OutputEqBypassMask() == 608);

static_assert(kImageLayout.Size() == model::kImageSize);
// Pages of 50 bytes carry the whole image; stored presets end at the test words.
static_assert(model::kPageBufferSize >= model::kImageSize);
static_assert(50 * (model::kStateLastPage + 1) == model::kPageBufferSize);
static_assert(50 * (model::kPresetLastPage + 1) >= kImageLayout.StoredPresetEnd());

// One program's parameters. Reads outside the image yield 0, writes outside it
// change nothing; the record accessors take offsets from kImageLayout.
class PresetImage {
 public:
  static constexpr std::size_t kSize = model::kImageSize;
  using Array = std::array<uint8_t, kSize>;

  constexpr PresetImage() = default;
  constexpr explicit PresetImage(const Array& bytes) : bytes_(bytes) {}
  // Takes the first kSize bytes; missing bytes stay 0.
  static PresetImage FromBytes(std::span<const uint8_t> bytes);
  // The factory-default program.
  static const PresetImage& Factory();

  std::span<const uint8_t> View() const { return bytes_; }
  std::span<uint8_t> MutableView() { return bytes_; }
  const Array& Data() const { return bytes_; }

  uint8_t Byte(std::size_t offset) const { return offset < kSize ? bytes_[offset] : 0; }
  void SetByte(std::size_t offset, uint8_t value) {
    if (offset < kSize) bytes_[offset] = value;
  }
  uint16_t Word(std::size_t offset) const { return ReadLe16(bytes_, offset); }
  void SetWord(std::size_t offset, uint16_t value) { WriteLe16(bytes_, offset, value); }
  // Copies as much of src as fits from offset on.
  void CopyIn(std::size_t offset, std::span<const uint8_t> src);

  PeqBand ReadPeqBand(std::size_t offset) const;
  void WritePeqBand(std::size_t offset, const PeqBand& band);
  CrossoverParams ReadCrossover(std::size_t offset) const;
  void WriteCrossover(std::size_t offset, const CrossoverParams& params);
  GateParams ReadGate(std::size_t offset) const;
  void WriteGate(std::size_t offset, const GateParams& params);
  CompParams ReadComp(std::size_t offset) const;
  void WriteComp(std::size_t offset, const CompParams& params);

  friend bool operator==(const PresetImage&, const PresetImage&) = default;

 private:
  Array bytes_{};
};

// The line end that follows an image in preset and unit files.
inline constexpr std::array<uint8_t, 2> kLineEnd = {'\r', '\n'};

namespace detail {
constexpr void PutWord(std::array<uint8_t, model::kImageSize + 2>& a, std::size_t at,
                       uint16_t value) {
  a[at] = static_cast<uint8_t>(value & 0xFF);
  a[at + 1] = static_cast<uint8_t>(value >> 8);
}
constexpr void PutText(std::array<uint8_t, model::kImageSize + 2>& a, std::size_t at,
                       const char* text) {
  for (std::size_t i = 0; text[i] != '\0'; ++i) a[at + i] = static_cast<uint8_t>(text[i]);
}

constexpr std::array<uint8_t, model::kImageSize + 2> BuildFactoryImage() {
  constexpr ImageLayout L = kImageLayout;
  std::array<uint8_t, model::kImageSize + 2> a{};
  PutText(a, L.kPresetName, "Default Preset");
  constexpr uint16_t inputBandFreq[5] = {49, 101, 148, 200, 255};
  constexpr uint16_t outputBandFreq[7] = {31, 71, 118, 161, 200, 240, 270};
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    const bool input = L.IsInput(ch);
    const int side = input ? ch : ch - L.inputs;
    char name[5] = {};
    if (input) {
      name[0] = 'I', name[1] = 'n', name[2] = static_cast<char>('A' + side);
    } else {
      name[0] = 'O', name[1] = 'u', name[2] = 't', name[3] = static_cast<char>('1' + side);
    }
    PutText(a, L.Name(ch), name);
    const int bands = input ? 5 : 7;
    for (int b = 0; b < bands; ++b) {
      const std::size_t at = L.PeqBand(ch, b);
      PutWord(a, at, 120);
      PutWord(a, at + 2, input ? inputBandFreq[b] : outputBandFreq[b]);
      a[at + 4] = 25;  // Q 1.7
      a[at + 5] = 0;   // Peak
    }
    PutWord(a, L.Crossover(ch), 0);
    PutWord(a, L.Crossover(ch) + 2, 300);
    PutWord(a, L.Gain(ch), 280);
    PutWord(a, L.LinkMask(ch), static_cast<uint16_t>(1u << side));
    if (input) {
      PutWord(a, L.Gate(ch) + 0, 0);    // attack 1 ms
      PutWord(a, L.Gate(ch) + 2, 99);   // release 100 ms
      PutWord(a, L.Gate(ch) + 4, 99);   // hold 100 ms
      PutWord(a, L.Gate(ch) + 6, 0);    // threshold -90 dB
    } else {
      PutWord(a, L.Matrix(ch), static_cast<uint16_t>(1u << (side % L.inputs)));
      const std::size_t comp = L.Comp(ch);
      a[comp] = 0;                    // ratio 1.0
      a[comp + 1] = 0;                // knee
      PutWord(a, comp + 2, 49);       // attack 50 ms
      PutWord(a, comp + 4, 499);      // release 500 ms
      PutWord(a, comp + 6, 220);      // threshold +20 dB
    }
  }
  a[model::kImageSize] = kLineEnd[0];
  a[model::kImageSize + 1] = kLineEnd[1];
  return a;
}
}  // namespace detail

// The factory-default image followed by CR LF.
inline constexpr std::array<uint8_t, model::kImageSize + 2> FactoryImage =
    detail::BuildFactoryImage();

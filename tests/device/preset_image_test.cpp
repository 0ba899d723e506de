/*
 * Checks the preset image: where each field sits in both processor models' layouts, the factory
 * values of every channel, reads and writes at the image's end, and how parameter records pack
 * into bytes. Offsets come from ImageLayout, through the per-model kLayout4x8 and kLayout2x6 or
 * kImageLayout for the current build, and PresetImage reads and writes at those offsets. A record
 * written through PresetImage must land at the layout's offsets and stop before the next field.
 */
#include "device/preset_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const ImageLayout& L = kImageLayout;

// Reads `length` raw bytes as characters, keeping NUL bytes so that name padding is compared too.
std::string Text(const PresetImage& image, std::size_t offset, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(image.Byte(offset + i)));
  return text;
}
}  // namespace

// Both builds' layouts are checked in either program, so a change to the
// shared layout code that breaks the other model fails here too.
TEST(PresetImage, LayoutOfBothModelsMatchesTheirTables) {
  // Channel records tile the image: 4x8 inputs start at 16, 60 bytes apart, so the last is at 196
  // and the first output at 256; outputs are 74 apart, the last at 774.
  struct Case {
    const char* model;
    ImageLayout layout;
    std::size_t size, firstOutput, lastInput, lastOutput, inputMute, outputMute, firstBypass,
        lastBypass, testSource, sineFreq, reserved, inputEqBypass, outputEqBypass;
  };
  const Case cases[] = {
      {"4x8", kLayout4x8, 886, 256, 196, 774, 848, 850, 852, 874, 876, 878, 880, 882, 884},
      {"2x6", kLayout2x6, 610, 136, 76, 506, 580, 582, 584, 598, 600, 602, 604, 606, 608},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const ImageLayout& l = c.layout;
    const int lastCh = l.inputs + l.outputs - 1;
    EXPECT_EQ(l.Size(), c.size);
    EXPECT_EQ(l.Input(0), 16u);
    EXPECT_EQ(l.Input(l.inputs - 1), c.lastInput);
    EXPECT_EQ(l.FirstOutput(), c.firstOutput);
    EXPECT_EQ(l.Output(l.outputs - 1), c.lastOutput);
    EXPECT_EQ(l.InputMuteMask(), c.inputMute);
    EXPECT_EQ(l.OutputMuteMask(), c.outputMute);
    EXPECT_EQ(l.BandBypassMask(0), c.firstBypass);
    EXPECT_EQ(l.BandBypassMask(lastCh), c.lastBypass);
    EXPECT_EQ(l.TestSource(), c.testSource);
    EXPECT_EQ(l.SineFreqIndex(), c.sineFreq);
    EXPECT_EQ(l.ReservedWord(), c.reserved);
    EXPECT_EQ(l.InputEqBypassMask(), c.inputEqBypass);
    EXPECT_EQ(l.OutputEqBypassMask(), c.outputEqBypass);
    // Channel-bound fields by ChannelIndex: the last input and the last output.
    const int lastIn = l.inputs - 1;
    // In an input record: gate at 8, five 6-byte PEQ bands from 16 (band 4 at 16 + 4 × 6),
    // crossover at 46, then gain, polarity, delay and link-mask words up to 60.
    EXPECT_EQ(l.Gate(lastIn), c.lastInput + 8);
    EXPECT_EQ(l.PeqBand(lastIn, 4), c.lastInput + 16 + 24);
    EXPECT_EQ(l.Crossover(lastIn), c.lastInput + 46);
    EXPECT_EQ(l.Gain(lastIn), c.lastInput + 52);
    EXPECT_EQ(l.Polarity(lastIn), c.lastInput + 54);
    EXPECT_EQ(l.Delay(lastIn), c.lastInput + 56);
    EXPECT_EQ(l.LinkMask(lastIn), c.lastInput + 58);
    // In an output record: matrix word at 8, crossover at 10, seven 6-byte bands from 16, an
    // 8-byte compressor at 58, then the four words up to 74.
    EXPECT_EQ(l.Matrix(lastCh), c.lastOutput + 8);
    EXPECT_EQ(l.Crossover(lastCh), c.lastOutput + 10);
    EXPECT_EQ(l.PeqBand(lastCh, 6), c.lastOutput + 16 + 36);
    EXPECT_EQ(l.Comp(lastCh), c.lastOutput + 58);
    EXPECT_EQ(l.Gain(lastCh), c.lastOutput + 66);
    EXPECT_EQ(l.Polarity(lastCh), c.lastOutput + 68);
    EXPECT_EQ(l.Delay(lastCh), c.lastOutput + 70);
    EXPECT_EQ(l.LinkMask(lastCh), c.lastOutput + 72);
    EXPECT_EQ(l.MuteMask(lastIn), c.inputMute);
    EXPECT_EQ(l.MuteMask(lastCh), c.outputMute);
    EXPECT_EQ(l.EqBypassMask(lastCh), c.outputEqBypass);
  }
  EXPECT_EQ(kImageLayout.Size(), PresetImage::kSize);
  EXPECT_EQ(PresetImage::kSize, model::kImageSize);
}

TEST(PresetImage, FactoryImageCarriesTheDefaultsOfEveryChannel) {
  const PresetImage& f = PresetImage::Factory();
  EXPECT_EQ(FactoryImage.size(), model::kImageSize + 2);
  EXPECT_EQ(FactoryImage[model::kImageSize], '\r');
  EXPECT_EQ(FactoryImage[model::kImageSize + 1], '\n');
  EXPECT_EQ(f.Word(0), 0);
  EXPECT_EQ(Text(f, ImageLayout::kPresetName, 14), "Default Preset");

  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    SCOPED_TRACE(ch);
    const int side = SideIndex(ch);
    // Inputs are named by putting the side's letter over the 'A' at index 2 (InA, InB, …), outputs
    // Out1, Out2, …; both are NUL-padded to 8 bytes.
    const std::string name = IsInputChannel(ch) ? std::string("InA").replace(2, 1, 1, char('A' + side))
                                                : "Out" + std::to_string(side + 1);
    EXPECT_EQ(Text(f, L.Name(ch), 8), name + std::string(8 - name.size(), '\0'));
    EXPECT_EQ(f.Word(L.Gain(ch)), 280);
    EXPECT_EQ(f.Word(L.Polarity(ch)), 0);
    EXPECT_EQ(f.Word(L.Delay(ch)), 0);
    // Each channel's link mask holds only its own bit on its side, so no two channels start
    // linked.
    EXPECT_EQ(f.Word(L.LinkMask(ch)), 1u << side);
    EXPECT_EQ(f.ReadCrossover(L.Crossover(ch)), (CrossoverParams{0, 300, 0, 0}));
    EXPECT_EQ(f.Word(L.BandBypassMask(ch)), 0);
    const std::vector<uint16_t> bandFreqs = IsInputChannel(ch)
                                                ? std::vector<uint16_t>{49, 101, 148, 200, 255}
                                                : std::vector<uint16_t>{31, 71, 118, 161, 200, 240, 270};
    ASSERT_EQ(bandFreqs.size(), static_cast<std::size_t>(BandCount(ch)));
    for (int b = 0; b < BandCount(ch); ++b) {
      // Gain 0 dB, Q 1.7, Peak.
      EXPECT_EQ(f.ReadPeqBand(L.PeqBand(ch, b)),
                (PeqBand{120, bandFreqs[static_cast<std::size_t>(b)], 25, 0}))
          << "band " << b;
    }
    if (IsInputChannel(ch)) {
      EXPECT_EQ(f.ReadGate(L.Gate(ch)), (GateParams{0, 99, 99, 0}));
    } else {
      EXPECT_EQ(f.ReadComp(L.Comp(ch)), (CompParams{0, 0, 49, 499, 220}));
      // 4x8: Out1..Out4 take InA..InD and so do Out5..Out8; 2x6: odd outputs InA, even InB.
      const std::vector<uint16_t> matrix = model::kInputCount == 4
                                               ? std::vector<uint16_t>{1, 2, 4, 8, 1, 2, 4, 8}
                                               : std::vector<uint16_t>{1, 2, 1, 2, 1, 2};
      EXPECT_EQ(f.Word(L.Matrix(ch)), matrix.at(static_cast<std::size_t>(side)));
    }
  }
  // Both mute masks, the test words, the reserved word and the EQ-bypass masks.
  for (std::size_t at = L.InputMuteMask(); at < L.BandBypassMask(0); ++at) EXPECT_EQ(f.Byte(at), 0);
  for (std::size_t at = L.TestSource(); at < L.Size(); ++at) EXPECT_EQ(f.Byte(at), 0);
}

TEST(PresetImage, TheLastOutputsRecordEndsAtTheMuteMasks) {
  // A record that overlapped its neighbour would make two fields share bytes.
  PresetImage image;
  const int lastOutput = model::kChannelCount - 1;
  image.SetWord(L.LinkMask(lastOutput), 0xFFFF);
  EXPECT_EQ(image.Word(L.InputMuteMask()), 0);
  // On 4x8: 774 + 72 + 2 = 848, the input mute mask, so no gap or overlap.
  EXPECT_EQ(L.LinkMask(lastOutput) + 2, L.InputMuteMask());
  // On 4x8: 196 + 58 + 2 = 256, the first output.
  EXPECT_EQ(L.LinkMask(model::kInputCount - 1) + 2, L.FirstOutput());
}

TEST(PresetImage, AccessBeyondTheImageReadsZeroAndWritesNothing) {
  PresetImage image = PresetImage::Factory();
  const PresetImage before = image;
  // A word with one byte inside and one outside is rejected whole, not half written, so the image
  // still equals `before`.
  image.SetWord(PresetImage::kSize - 1, 0xABCD);  // straddles the end
  image.SetWord(PresetImage::kSize, 0xABCD);
  image.SetByte(PresetImage::kSize, 1);
  image.CopyIn(PresetImage::kSize, std::vector<uint8_t>(4, 7));
  EXPECT_EQ(image, before);
  EXPECT_EQ(image.Word(PresetImage::kSize - 1), 0);
  EXPECT_EQ(image.Byte(PresetImage::kSize), 0);

  // A copy running past the end is cut at the end.
  image.CopyIn(PresetImage::kSize - 2, std::vector<uint8_t>(10, 7));
  // CopyIn writes the bytes that fit: those at kSize - 2 and kSize - 1 become 7 and the other
  // eight are dropped.
  EXPECT_EQ(image.Word(PresetImage::kSize - 2), 0x0707);
}

TEST(PresetImage, RecordsRoundTripLittleEndian) {
  PresetImage image;
  // A PEQ band is two little-endian words then two bytes: 0x0102 lands as 02 01 at offset 0,
  // 0x0304 at offset 2, 5 at offset 4.
  image.WritePeqBand(L.PeqBand(0, 1), PeqBand{0x0102, 0x0304, 5, 6});
  const std::size_t at = L.PeqBand(0, 1);
  EXPECT_EQ(image.Byte(at), 0x02);
  EXPECT_EQ(image.Byte(at + 1), 0x01);
  EXPECT_EQ(image.Byte(at + 2), 0x04);
  EXPECT_EQ(image.Byte(at + 4), 5);
  EXPECT_EQ(image.ReadPeqBand(at), (PeqBand{0x0102, 0x0304, 5, 6}));
  const int out = model::kInputCount;
  image.WriteComp(L.Comp(out), CompParams{15, 12, 998, 2999, 220});
  EXPECT_EQ(image.ReadComp(L.Comp(out)), (CompParams{15, 12, 998, 2999, 220}));
  // Two single bytes open the compressor record, so 998 = 0x03E6 is a little-endian word at offset
  // 2 whose low byte is 0xE6.
  EXPECT_EQ(image.Byte(L.Comp(out) + 2), 998 & 0xFF);
}

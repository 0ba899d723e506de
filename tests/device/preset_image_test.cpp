#include "device/preset_image.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const ImageLayout& L = kImageLayout;

std::string Text(const PresetImage& image, std::size_t offset, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(image.Byte(offset + i)));
  return text;
}
}  // namespace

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
    const std::string name = IsInputChannel(ch) ? std::string("InA").replace(2, 1, 1, char('A' + side))
                                                : "Out" + std::to_string(side + 1);
    EXPECT_EQ(Text(f, L.Name(ch), 8), name + std::string(8 - name.size(), '\0'));
    EXPECT_EQ(f.Word(L.Gain(ch)), 280);
    EXPECT_EQ(f.Word(L.Polarity(ch)), 0);
    EXPECT_EQ(f.Word(L.Delay(ch)), 0);
    EXPECT_EQ(f.Word(L.LinkMask(ch)), 1u << side);
    EXPECT_EQ(f.ReadCrossover(L.Crossover(ch)), (CrossoverParams{0, 300, 0, 0}));
    EXPECT_EQ(f.Word(L.BandBypassMask(ch)), 0);
    for (int b = 0; b < BandCount(ch); ++b) {
      const PeqBand band = f.ReadPeqBand(L.PeqBand(ch, b));
      EXPECT_EQ(band.gainIndex, 120);
      EXPECT_EQ(band.qIndex, 25);
      EXPECT_EQ(band.peqType, 0);
    }
    if (IsInputChannel(ch)) {
      EXPECT_EQ(f.ReadGate(L.Gate(ch)), (GateParams{0, 99, 99, 0}));
      EXPECT_EQ(f.ReadPeqBand(L.PeqBand(ch, 0)).freqIndex, 49);
      EXPECT_EQ(f.ReadPeqBand(L.PeqBand(ch, 4)).freqIndex, 255);
    } else {
      EXPECT_EQ(f.ReadComp(L.Comp(ch)), (CompParams{0, 0, 49, 499, 220}));
      EXPECT_EQ(f.ReadPeqBand(L.PeqBand(ch, 0)).freqIndex, 31);
      EXPECT_EQ(f.ReadPeqBand(L.PeqBand(ch, 6)).freqIndex, 270);
      EXPECT_EQ(f.Word(L.Matrix(ch)), 1u << (side % model::kInputCount));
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
  EXPECT_EQ(L.LinkMask(lastOutput) + 2, L.InputMuteMask());
  EXPECT_EQ(L.LinkMask(model::kInputCount - 1) + 2, L.FirstOutput());
}

TEST(PresetImage, AccessBeyondTheImageReadsZeroAndWritesNothing) {
  PresetImage image = PresetImage::Factory();
  const PresetImage before = image;
  image.SetWord(PresetImage::kSize - 1, 0xABCD);  // straddles the end
  image.SetWord(PresetImage::kSize, 0xABCD);
  image.SetByte(PresetImage::kSize, 1);
  image.CopyIn(PresetImage::kSize, std::vector<uint8_t>(4, 7));
  EXPECT_EQ(image, before);
  EXPECT_EQ(image.Word(PresetImage::kSize - 1), 0);
  EXPECT_EQ(image.Byte(PresetImage::kSize), 0);

  // A copy running past the end is cut at the end.
  image.CopyIn(PresetImage::kSize - 2, std::vector<uint8_t>(10, 7));
  EXPECT_EQ(image.Word(PresetImage::kSize - 2), 0x0707);
}

TEST(PresetImage, RecordsRoundTripLittleEndian) {
  PresetImage image;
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
  EXPECT_EQ(image.Byte(L.Comp(out) + 2), 998 & 0xFF);
}

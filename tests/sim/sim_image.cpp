/*
 * Builds and reads the simulated processor's parameter image at the byte level: little-endian word
 * and fixed-width text helpers, and the factory image built from them. The helpers check bounds,
 * so an offset past the end leaves the image as it is. SimFactoryImage starts from all zeros, so
 * every word it doesn't set (mute, bypass and test-signal words, polarity, delay) stays 0. It then
 * fills the preset name and each channel record through the model's offsets.
 */
#include "tests/sim/sim_image.h"

#include <string>

// Low byte first: bytes 0x34 0x12 read as 0x1234. An offset whose second byte would fall past the
// end reads 0 rather than half a word.
std::uint16_t SimGetWord(const Bytes& image, std::size_t offset) {
  if (offset + 2 > image.size()) return 0;
  return static_cast<std::uint16_t>(image[offset] | (image[offset + 1] << 8));
}

// Writes nothing, not even the low byte, when the word would end past the image.
void SimPutWord(Bytes& image, std::size_t offset, std::uint16_t value) {
  if (offset + 2 > image.size()) return;
  image[offset] = static_cast<std::uint8_t>(value & 0xFF);
  image[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Longer text is cut at width and shorter text is padded, so the whole field is always rewritten.
// For example, "In" in 8 bytes becomes 'I', 'n' and six pad bytes. A field that would run past the
// image is left alone.
void SimPutText(Bytes& image, std::size_t offset, std::size_t width, std::string_view text,
                std::uint8_t pad) {
  if (offset + width > image.size()) return;
  for (std::size_t i = 0; i < width; ++i) {
    image[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : pad;
  }
}

namespace {

// A band is six bytes: gain word, frequency word, then q and type bytes. The two byte stores index
// the image directly, so offset + 6 must lie inside it.
void PutBand(Bytes& image, std::size_t offset, std::uint16_t gain, std::uint16_t freq,
             std::uint8_t q, std::uint8_t type) {
  SimPutWord(image, offset, gain);
  SimPutWord(image, offset + 2, freq);
  image[offset + 4] = q;
  image[offset + 5] = type;
}

void PutCrossover(Bytes& image, std::size_t offset) {
  SimPutWord(image, offset, 0);      // high-pass at the lowest frequency
  SimPutWord(image, offset + 2, 300);  // low-pass at the highest
  image[offset + 4] = 0;             // both bypassed
  image[offset + 5] = 0;
}

// Indexed by band number below, so each table needs one entry per band of its side.
constexpr std::uint16_t kInputBandFreqs[SimModel::kInputBands] = {49, 101, 148, 200, 255};
constexpr std::uint16_t kOutputBandFreqs[SimModel::kOutputBands] = {31, 71, 118, 161,
                                                                     200, 240, 270};
constexpr std::uint16_t kGainZeroDb = 280;
constexpr std::uint16_t kPeqGainZeroDb = 120;
constexpr std::uint8_t kDefaultQ = 25;

}  // namespace

// Channel names come from the side index, so input 0 is "InA" and output 2 is "Out3". They are
// zero-padded, unlike the blank-padded preset name.
Bytes SimFactoryImage(const SimModel& m) {
  Bytes image(m.ImageSize(), 0);
  SimPutText(image, SimModel::kNameOffset, SimModel::kPresetNameSize, "Default Preset", ' ');
  for (int ch = 0; ch < m.Channels(); ++ch) {
    const int side = m.SideIndex(ch);
    std::string name = m.IsInput(ch) ? std::string("In") + static_cast<char>('A' + side)
                                     : std::string("Out") + static_cast<char>('1' + side);
    SimPutText(image, m.Name(ch), SimModel::kChannelNameSize, name, 0);
    for (int b = 0; b < m.BandCount(ch); ++b) {
      const std::uint16_t freq = m.IsInput(ch) ? kInputBandFreqs[b] : kOutputBandFreqs[b];
      PutBand(image, m.PeqBand(ch, b), kPeqGainZeroDb, freq, kDefaultQ, 0);
    }
    PutCrossover(image, m.Crossover(ch));
    SimPutWord(image, m.Gain(ch), kGainZeroDb);
    // Each link mask holds only the channel's own bit, so no channel starts linked to another.
    SimPutWord(image, m.LinkMask(ch), static_cast<std::uint16_t>(1u << side));
    if (m.IsInput(ch)) {
      const std::size_t gate = m.Gate(ch);
      SimPutWord(image, gate, 0);       // attack 1 ms
      SimPutWord(image, gate + 2, 99);  // release 100 ms
      SimPutWord(image, gate + 4, 99);  // hold 100 ms
      SimPutWord(image, gate + 6, 0);   // threshold -90 dB
    } else {
      // Outputs take the inputs in turn: Out1 InA, Out2 InB, ... and round again.
      SimPutWord(image, m.Matrix(ch), static_cast<std::uint16_t>(1u << (side % m.inputs)));
      const std::size_t comp = m.Comp(ch);
      image[comp] = 0;                      // ratio 1.0
      image[comp + 1] = 0;                  // knee 0 dB
      SimPutWord(image, comp + 2, 49);      // attack 50 ms
      SimPutWord(image, comp + 4, 499);     // release 500 ms
      SimPutWord(image, comp + 6, 220);     // threshold +20 dB
    }
  }
  return image;
}

// Returns the field as stored, blanks included. Positions past the end of a short image read as
// blanks, so the result always has kPresetNameSize characters.
std::string SimPresetNameText(const Bytes& image) {
  std::string name;
  for (std::size_t i = 0; i < SimModel::kPresetNameSize; ++i) {
    const std::size_t at = SimModel::kNameOffset + i;
    name += at < image.size() ? static_cast<char>(image[at]) : ' ';
  }
  return name;
}

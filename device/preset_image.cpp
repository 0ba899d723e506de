/*
 * Implements the PresetImage builders and the record accessors that turn packed image bytes into
 * PeqBand, CrossoverParams, GateParams and CompParams values and back. Each record is read or
 * written field by field at fixed steps from the given offset through Word/Byte and
 * SetWord/SetByte, so a record near the image end reads 0 for fields past kSize and writes only
 * the fields that fit. Factory builds its image once, from the compile-time FactoryImage.
 */
#include "device/preset_image.h"

PresetImage PresetImage::FromBytes(std::span<const uint8_t> bytes) {
  PresetImage image;
  image.CopyIn(0, bytes);
  return image;
}

const PresetImage& PresetImage::Factory() {
  // first(kSize) drops the CR LF that FactoryImage carries after the image.
  static const PresetImage factory = FromBytes(std::span(FactoryImage).first(kSize));
  return factory;
}

void PresetImage::CopyIn(std::size_t offset, std::span<const uint8_t> src) {
  // An offset at or past kSize copies nothing; otherwise the count is clamped, e.g. kSize 886,
  // offset 880 and a 10-byte src copy 6 bytes.
  if (offset >= kSize) return;
  const std::size_t count = std::min(src.size(), kSize - offset);
  std::copy_n(src.begin(), count, bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
}

PeqBand PresetImage::ReadPeqBand(std::size_t offset) const {
  return PeqBand{Word(offset), Word(offset + 2), Byte(offset + 4), Byte(offset + 5)};
}

void PresetImage::WritePeqBand(std::size_t offset, const PeqBand& band) {
  SetWord(offset, band.gainIndex);
  SetWord(offset + 2, band.freqIndex);
  SetByte(offset + 4, band.qIndex);
  SetByte(offset + 5, band.peqType);
}

CrossoverParams PresetImage::ReadCrossover(std::size_t offset) const {
  return CrossoverParams{Word(offset), Word(offset + 2), Byte(offset + 4), Byte(offset + 5)};
}

void PresetImage::WriteCrossover(std::size_t offset, const CrossoverParams& params) {
  SetWord(offset, params.highPassFreq);
  SetWord(offset + 2, params.lowPassFreq);
  SetByte(offset + 4, params.highPassType);
  SetByte(offset + 5, params.lowPassType);
}

GateParams PresetImage::ReadGate(std::size_t offset) const {
  return GateParams{Word(offset), Word(offset + 2), Word(offset + 4), Word(offset + 6)};
}

void PresetImage::WriteGate(std::size_t offset, const GateParams& params) {
  SetWord(offset, params.attack);
  SetWord(offset + 2, params.release);
  SetWord(offset + 4, params.hold);
  SetWord(offset + 6, params.threshold);
}

CompParams PresetImage::ReadComp(std::size_t offset) const {
  // Unlike the other records, a compressor record opens with two single bytes (ratio, knee) before
  // its three words.
  return CompParams{Byte(offset), Byte(offset + 1), Word(offset + 2), Word(offset + 4),
                    Word(offset + 6)};
}

void PresetImage::WriteComp(std::size_t offset, const CompParams& params) {
  SetByte(offset, params.ratio);
  SetByte(offset + 1, params.knee);
  SetWord(offset + 2, params.attack);
  SetWord(offset + 4, params.release);
  SetWord(offset + 6, params.threshold);
}

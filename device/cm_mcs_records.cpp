/*
 * Each constructor starts an LCmd with the device id and command code and appends the fields in
 * wire order: Append writes one byte and AppendWord one 16-bit value. Texts pass through
 * FixedWidth so each one fills exactly its field. Data blocks are cut to the smallest of the count
 * asked for, the bytes given and kMaxCount.
 */
#include "device/cm_mcs_records.h"

#include <algorithm>
#include <string>

namespace {
// Exactly `width` bytes of `text`: cut when longer, padded with `fill`.
std::string FixedWidth(std::string_view text, std::size_t width, char fill) {
  // substr from position 0 never throws and keeps a shorter text whole; resize then pads it.
  // FixedWidth("Main", 8, '\0') gives "Main" followed by four NUL bytes, and a 20-character preset
  // name keeps only its first 14.
  std::string out(text.substr(0, width));
  out.resize(width, fill);
  return out;
}
}  // namespace

CM_MCS_CMD::CM_MCS_CMD(uint8_t deviceId, uint8_t code) : LCmd(deviceId, code) {}
CM_MCS_CMD::CM_MCS_CMD(uint8_t deviceId, uint8_t code, uint8_t b1) : LCmd(deviceId, code) {
  Append(b1);
}
CM_MCS_CMD::CM_MCS_CMD(uint8_t deviceId, uint8_t code, uint8_t b1, uint8_t b2)
    : LCmd(deviceId, code) {
  Append(b1);
  Append(b2);
}
CM_MCS_CMD::~CM_MCS_CMD() = default;

CM_MCS_MCU_RESET::CM_MCS_MCU_RESET(uint8_t deviceId) : LCmd(deviceId, CMD_MCU_RESET) {}
CM_MCS_MCU_RESET::~CM_MCS_MCU_RESET() = default;

CM_MCS_READ_EEPROM::CM_MCS_READ_EEPROM(uint8_t deviceId, uint16_t address, uint8_t count)
    : LCmd(deviceId, CMD_READ_EEPROM) {
  AppendWord(address);
  Append(count);
}
CM_MCS_READ_EEPROM::~CM_MCS_READ_EEPROM() = default;

CM_MCS_WRITE_EEPROM::CM_MCS_WRITE_EEPROM(uint8_t deviceId, uint16_t address, uint8_t count,
                                         std::span<const uint8_t> data)
    : LCmd(deviceId, CMD_WRITE_EEPROM) {
  // The count byte states what follows, not what was asked for: count 40 with 10 bytes of data
  // sends a count of 10 and then 10 bytes. kMaxCount leaves room for the address word and the
  // count byte.
  const std::size_t sent = std::min({std::size_t{count}, data.size(), kMaxCount});
  AppendWord(address);
  // sent never exceeds count, which is a uint8_t, so the cast keeps it whole.
  Append(static_cast<uint8_t>(sent));
  for (std::size_t i = 0; i < sent; ++i) Append(data[i]);
}
CM_MCS_WRITE_EEPROM::~CM_MCS_WRITE_EEPROM() = default;

CM_MCS_DOWNLOAD::CM_MCS_DOWNLOAD(uint8_t deviceId, uint8_t presetIndex, uint8_t page, int count,
                                 std::span<const uint8_t> data)
    : LCmd(deviceId, CMD_DOWNLOAD) {
  Append(page);
  Append(presetIndex);
  // Testing the sign before the cast stops a negative int from turning into a huge size_t. A
  // non-positive count sends only the page and the preset index.
  if (count <= 0) return;
  const std::size_t sent =
      std::min({static_cast<std::size_t>(count), data.size(), kMaxCount});
  for (std::size_t i = 0; i < sent; ++i) Append(data[i]);
}
CM_MCS_DOWNLOAD::~CM_MCS_DOWNLOAD() = default;

CM_MCS_PRESETNAME::CM_MCS_PRESETNAME(uint8_t deviceId, std::string_view name)
    : LCmd(deviceId, CMD_PRESETNAME) {
  // The name always takes 14 bytes: a 3-character name is followed by 11 blanks.
  for (char c : FixedWidth(name, kNameLength, ' ')) Append(static_cast<uint8_t>(c));
}
CM_MCS_PRESETNAME::~CM_MCS_PRESETNAME() = default;

CM_MCS_PASS_SUBMIT::CM_MCS_PASS_SUBMIT(uint8_t deviceId, uint8_t kind, std::string_view password)
    : LCmd(deviceId, CMD_PASS_SUBMIT) {
  // The kind byte comes before the 4 password bytes. A shorter password is padded with NUL bytes
  // and a longer one is cut to its first 4.
  Append(kind);
  for (char c : FixedWidth(password, kPasswordLength, '\0')) Append(static_cast<uint8_t>(c));
}
CM_MCS_PASS_SUBMIT::~CM_MCS_PASS_SUBMIT() = default;

CM_MCS_SET_LOCK::CM_MCS_SET_LOCK(uint8_t deviceId, std::string_view password)
    : LCmd(deviceId, CMD_SET_LOCK) {
  for (char c : FixedWidth(password, kPasswordLength, '\0')) Append(static_cast<uint8_t>(c));
}
CM_MCS_SET_LOCK::~CM_MCS_SET_LOCK() = default;

CM_MCS_COMP::CM_MCS_COMP(uint8_t deviceId, uint8_t ch, const CompParams& comp)
    : LCmd(deviceId, CMD_COMP) {
  // Nine bytes: channel, ratio and knee as single bytes, then attack, release and threshold as
  // 16-bit words.
  Append(ch);
  Append(comp.ratio);
  Append(comp.knee);
  AppendWord(comp.attack);
  AppendWord(comp.release);
  AppendWord(comp.threshold);
}
CM_MCS_COMP::~CM_MCS_COMP() = default;

CM_MCS_LOW_PASS::CM_MCS_LOW_PASS(uint8_t deviceId, uint8_t ch, uint16_t freqIndex,
                                 uint8_t crossoverType)
    : LCmd(deviceId, CMD_LOW_PASS) {
  // Four bytes: channel, the 16-bit frequency index, then the crossover type. The high-pass record
  // uses the same layout under its own code.
  Append(ch);
  AppendWord(freqIndex);
  Append(crossoverType);
}
CM_MCS_LOW_PASS::~CM_MCS_LOW_PASS() = default;

CM_MCS_HIGH_PASS::CM_MCS_HIGH_PASS(uint8_t deviceId, uint8_t ch, uint16_t freqIndex,
                                   uint8_t crossoverType)
    : LCmd(deviceId, CMD_HIGH_PASS) {
  Append(ch);
  AppendWord(freqIndex);
  Append(crossoverType);
}
CM_MCS_HIGH_PASS::~CM_MCS_HIGH_PASS() = default;

CM_MCS_PEQ::CM_MCS_PEQ(uint8_t deviceId, uint8_t ch, uint8_t band, const PeqBand& peq,
                       uint8_t bypass)
    : LCmd(deviceId, CMD_PEQ) {
  // Nine bytes: channel and band, the gain and frequency words, then Q, type and bypass as single
  // bytes.
  Append(ch);
  Append(band);
  AppendWord(peq.gainIndex);
  AppendWord(peq.freqIndex);
  Append(peq.qIndex);
  Append(peq.peqType);
  Append(bypass);
}
CM_MCS_PEQ::~CM_MCS_PEQ() = default;

CM_MCS_GAIN::CM_MCS_GAIN(uint8_t deviceId, uint8_t ch, uint16_t gainCode)
    : LCmd(deviceId, CMD_GAIN) {
  Append(ch);
  AppendWord(gainCode);
}
CM_MCS_GAIN::~CM_MCS_GAIN() = default;

CM_MCS_MUTE::CM_MCS_MUTE(uint8_t deviceId, uint8_t ch, uint8_t on) : LCmd(deviceId, CMD_MUTE) {
  Append(ch);
  Append(on);
}
CM_MCS_MUTE::~CM_MCS_MUTE() = default;

CM_MCS_POLARITY::CM_MCS_POLARITY(uint8_t deviceId, uint8_t ch, uint8_t polarity)
    : LCmd(deviceId, CMD_POLARITY) {
  Append(ch);
  Append(polarity != 0 ? 1 : 0);
}
CM_MCS_POLARITY::~CM_MCS_POLARITY() = default;

CM_MCS_DELAY::CM_MCS_DELAY(uint8_t deviceId, uint8_t ch, uint16_t delayCode)
    : LCmd(deviceId, CMD_DELAY) {
  Append(ch);
  AppendWord(delayCode);
}
CM_MCS_DELAY::~CM_MCS_DELAY() = default;

CM_MCS_WORK_MODE::CM_MCS_WORK_MODE(uint8_t deviceId, uint8_t testSource, uint8_t sineFreqIndex)
    : LCmd(deviceId, CMD_WORK_MODE) {
  Append(testSource);
  Append(sineFreqIndex);
}
CM_MCS_WORK_MODE::~CM_MCS_WORK_MODE() = default;

CM_MCS_MATRIX::CM_MCS_MATRIX(uint8_t deviceId, uint8_t outputCh, uint16_t inputMask)
    : LCmd(deviceId, CMD_MATRIX) {
  Append(outputCh);
  // A mask of 0x0103 is sent as 0x03.
  Append(static_cast<uint8_t>(inputMask & 0xFF));
}
CM_MCS_MATRIX::~CM_MCS_MATRIX() = default;

CM_MCS_CHANNEL_NAME::CM_MCS_CHANNEL_NAME(uint8_t deviceId, uint8_t ch, std::string_view name)
    : LCmd(deviceId, CMD_CHANNEL_NAME) {
  Append(ch);
  for (char c : FixedWidth(name, kNameLength, '\0')) Append(static_cast<uint8_t>(c));
}
CM_MCS_CHANNEL_NAME::~CM_MCS_CHANNEL_NAME() = default;

CM_MCS_GATE::CM_MCS_GATE(uint8_t deviceId, uint8_t inputCh, const GateParams& gate)
    : LCmd(deviceId, CMD_GATE) {
  // Nine bytes: the input channel, then four 16-bit words.
  Append(inputCh);
  AppendWord(gate.attack);
  AppendWord(gate.release);
  AppendWord(gate.hold);
  AppendWord(gate.threshold);
}
CM_MCS_GATE::~CM_MCS_GATE() = default;

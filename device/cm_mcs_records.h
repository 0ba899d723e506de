// The request records: one class per command, each filling the payload of an
// LCmd in wire order (16-bit values low byte first). Built by the sender,
// encoded once and dropped.
//
// Fixed-width texts are taken as std::string_view and cut or padded to their
// width, so a record never reads past the caller's text: preset names are
// padded with blanks, channel names and passwords with NUL bytes. Data blocks
// are taken as spans and at most the bytes present are sent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "device/command_codes.h"
#include "device/lcmd.h"
#include "device/parameter_records.h"

// A command with no, one or two argument bytes (CMD_LINK, CMD_EQ_BYPASS,
// CMD_RECALL_PRESET, the read requests, ...).
class CM_MCS_CMD : public LCmd {
 public:
  CM_MCS_CMD(uint8_t deviceId, uint8_t code);
  CM_MCS_CMD(uint8_t deviceId, uint8_t code, uint8_t b1);
  CM_MCS_CMD(uint8_t deviceId, uint8_t code, uint8_t b1, uint8_t b2);
  ~CM_MCS_CMD() override;
};

class CM_MCS_MCU_RESET : public LCmd {
 public:
  explicit CM_MCS_MCU_RESET(uint8_t deviceId);
  ~CM_MCS_MCU_RESET() override;
};

class CM_MCS_READ_EEPROM : public LCmd {
 public:
  CM_MCS_READ_EEPROM(uint8_t deviceId, uint16_t address, uint8_t count);
  ~CM_MCS_READ_EEPROM() override;
};

// Sends address, count and count data bytes. The count sent is the number of
// data bytes actually sent: never more than `data` holds nor than a frame
// can carry (kMaxCount).
class CM_MCS_WRITE_EEPROM : public LCmd {
 public:
  static constexpr std::size_t kMaxCount = LCmd::kMaxPayload - 3;
  CM_MCS_WRITE_EEPROM(uint8_t deviceId, uint16_t address, uint8_t count,
                      std::span<const uint8_t> data);
  ~CM_MCS_WRITE_EEPROM() override;
};

// One page of a preset for a unit download. The wire order is page, then the
// 0-based preset index, although the constructor takes the index first.
// Sends min(count, data.size(), kMaxCount) data bytes; none when count <= 0.
class CM_MCS_DOWNLOAD : public LCmd {
 public:
  static constexpr std::size_t kMaxCount = LCmd::kMaxPayload - 2;
  CM_MCS_DOWNLOAD(uint8_t deviceId, uint8_t presetIndex, uint8_t page, int count,
                  std::span<const uint8_t> data);
  ~CM_MCS_DOWNLOAD() override;
};

class CM_MCS_PRESETNAME : public LCmd {
 public:
  static constexpr std::size_t kNameLength = 14;
  CM_MCS_PRESETNAME(uint8_t deviceId, std::string_view name);
  ~CM_MCS_PRESETNAME() override;
};

class CM_MCS_PASS_SUBMIT : public LCmd {
 public:
  static constexpr std::size_t kPasswordLength = 4;
  // kind 0 = the device-lock password.
  CM_MCS_PASS_SUBMIT(uint8_t deviceId, uint8_t kind, std::string_view password);
  ~CM_MCS_PASS_SUBMIT() override;
};

class CM_MCS_SET_LOCK : public LCmd {
 public:
  static constexpr std::size_t kPasswordLength = 4;
  CM_MCS_SET_LOCK(uint8_t deviceId, std::string_view password);
  ~CM_MCS_SET_LOCK() override;
};

class CM_MCS_COMP : public LCmd {
 public:
  CM_MCS_COMP(uint8_t deviceId, uint8_t ch, const CompParams& comp);
  ~CM_MCS_COMP() override;
};

class CM_MCS_LOW_PASS : public LCmd {
 public:
  CM_MCS_LOW_PASS(uint8_t deviceId, uint8_t ch, uint16_t freqIndex, uint8_t crossoverType);
  ~CM_MCS_LOW_PASS() override;
};

class CM_MCS_HIGH_PASS : public LCmd {
 public:
  CM_MCS_HIGH_PASS(uint8_t deviceId, uint8_t ch, uint16_t freqIndex, uint8_t crossoverType);
  ~CM_MCS_HIGH_PASS() override;
};

class CM_MCS_PEQ : public LCmd {
 public:
  CM_MCS_PEQ(uint8_t deviceId, uint8_t ch, uint8_t band, const PeqBand& peq, uint8_t bypass);
  ~CM_MCS_PEQ() override;
};

class CM_MCS_GAIN : public LCmd {
 public:
  CM_MCS_GAIN(uint8_t deviceId, uint8_t ch, uint16_t gainCode);
  ~CM_MCS_GAIN() override;
};

class CM_MCS_MUTE : public LCmd {
 public:
  CM_MCS_MUTE(uint8_t deviceId, uint8_t ch, uint8_t on);
  ~CM_MCS_MUTE() override;
};

// Sends 1 for any non-zero polarity byte.
class CM_MCS_POLARITY : public LCmd {
 public:
  CM_MCS_POLARITY(uint8_t deviceId, uint8_t ch, uint8_t polarity);
  ~CM_MCS_POLARITY() override;
};

class CM_MCS_DELAY : public LCmd {
 public:
  CM_MCS_DELAY(uint8_t deviceId, uint8_t ch, uint16_t delayCode);
  ~CM_MCS_DELAY() override;
};

class CM_MCS_WORK_MODE : public LCmd {
 public:
  CM_MCS_WORK_MODE(uint8_t deviceId, uint8_t testSource, uint8_t sineFreqIndex);
  ~CM_MCS_WORK_MODE() override;
};

// Sends only the low byte of the input mask.
class CM_MCS_MATRIX : public LCmd {
 public:
  CM_MCS_MATRIX(uint8_t deviceId, uint8_t outputCh, uint16_t inputMask);
  ~CM_MCS_MATRIX() override;
};

class CM_MCS_CHANNEL_NAME : public LCmd {
 public:
  static constexpr std::size_t kNameLength = 8;
  CM_MCS_CHANNEL_NAME(uint8_t deviceId, uint8_t ch, std::string_view name);
  ~CM_MCS_CHANNEL_NAME() override;
};

class CM_MCS_GATE : public LCmd {
 public:
  CM_MCS_GATE(uint8_t deviceId, uint8_t inputCh, const GateParams& gate);
  ~CM_MCS_GATE() override;
};

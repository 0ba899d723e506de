/*
 * Pure conversions between link frames and HID reports: input reports are checked and cut down to
 * the frame they carry, output reports are built with report ID 0 and zero padding, and a report
 * descriptor is walked item by item to find the largest output report.
 */
#include "device/hid_report.h"

#include <algorithm>
#include <map>

#include "device/hid_device.h"

namespace {
constexpr std::size_t kLengthOffset = 4;
constexpr std::size_t kFrameOverhead = 8;  // a frame is its length byte + 8
constexpr std::size_t kSmallestFrame = 9;
}  // namespace

std::optional<std::vector<uint8_t>> FrameFromHidReport(const uint8_t* data, std::size_t size) {
  if (data == nullptr || size <= kLengthOffset) return std::nullopt;
  // Byte 4 of 3 gives an 11-byte frame whose 10 03 must sit at bytes 8 and 9.
  const std::size_t frameSize = data[kLengthOffset] + kFrameOverhead;
  if (frameSize < kSmallestFrame || frameSize > size) return std::nullopt;
  if (data[0] != 0x10 || data[1] != 0x02 || data[frameSize - 3] != 0x10 ||
      data[frameSize - 2] != 0x03) {
    return std::nullopt;
  }
  return std::vector<uint8_t>(data, data + frameSize);
}

std::optional<std::vector<uint8_t>> BuildHidOutputReport(const uint8_t* frame, std::size_t length,
                                                         std::size_t reportLength) {
  if (length > reportLength || reportLength > kMaxHidReportLength ||
      (frame == nullptr && length > 0)) {
    return std::nullopt;
  }
  std::vector<uint8_t> report(1 + reportLength, 0);  // report ID 0, then zero padding
  // With a 64-byte report and an 11-byte frame the report is 65 bytes, bytes 12 to 64 zero.
  std::copy(frame, frame + length, report.begin() + 1);
  return report;
}

std::optional<std::size_t> OutputReportLengthFromDescriptor(const uint8_t* descriptor,
                                                            std::size_t size) {
  if (descriptor == nullptr) return std::nullopt;
  // The global items that shape output fields; Push and Pop save and restore them as a stack.
  struct Globals {
    uint32_t reportSize = 0;   // bits per field
    uint32_t reportCount = 0;  // fields
    uint32_t reportId = 0;
  };
  Globals globals;
  std::vector<Globals> pushed;
  std::map<uint32_t, uint64_t> outputBits;  // by report ID

  constexpr uint8_t kLongItem = 0xFE;
  constexpr uint8_t kTypeMain = 0, kTypeGlobal = 1;
  constexpr uint8_t kTagOutput = 0x9;
  constexpr uint8_t kTagReportSize = 0x7, kTagReportId = 0x8, kTagReportCount = 0x9;
  constexpr uint8_t kTagPush = 0xA, kTagPop = 0xB;
  constexpr uint64_t kMaxBits = uint64_t{1} << 32;  // anything beyond is nonsense

  std::size_t i = 0;
  while (i < size) {
    const uint8_t prefix = descriptor[i];
    if (prefix == kLongItem) {
      if (i + 2 >= size) return std::nullopt;
      // A long item is its prefix, a data-size byte, a tag byte and that many data bytes; its
      // contents are skipped.
      i += 3 + descriptor[i + 1];
      continue;
    }
    // A short item's low two bits give 0, 1, 2 or 4 data bytes, read little-endian below.
    const std::size_t dataSize = (prefix & 3) == 3 ? 4 : (prefix & 3);
    if (i + 1 + dataSize > size) return std::nullopt;
    uint32_t value = 0;
    for (std::size_t b = 0; b < dataSize; ++b) {
      value |= static_cast<uint32_t>(descriptor[i + 1 + b]) << (8 * b);
    }
    const uint8_t type = (prefix >> 2) & 3;
    const uint8_t tag = prefix >> 4;
    // Report Size 8 (75 08) and Report Count 64 (95 40) followed by an Output item (91 02) add 512
    // bits under the current report ID.
    if (type == kTypeMain && tag == kTagOutput) {
      uint64_t& bits = outputBits[globals.reportId];
      // The sum is capped at 2^32 bits so that repeated items cannot overflow it.
      bits = std::min(kMaxBits, bits + uint64_t{globals.reportSize} * globals.reportCount);
    } else if (type == kTypeGlobal) {
      switch (tag) {
        case kTagReportSize: globals.reportSize = value; break;
        case kTagReportCount: globals.reportCount = value; break;
        case kTagReportId: globals.reportId = value; break;
        case kTagPush: pushed.push_back(globals); break;
        case kTagPop:
          if (pushed.empty()) return std::nullopt;
          globals = pushed.back();
          pushed.pop_back();
          break;
        default: break;
      }
    }
    i += 1 + dataSize;
  }
  uint64_t largest = 0;
  for (const auto& [id, bits] : outputBits) largest = std::max(largest, bits);
  if (largest == 0) return std::nullopt;
  // Bits are rounded up to whole bytes: 12 bits give 2, 512 bits give 64.
  return static_cast<std::size_t>((largest + 7) / 8);
}

// Frames inside HID reports, and the output-report length read from a report
// descriptor.
#include "device/hid_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/hidapi_backend.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The reply to hello from unit 1: 9 bytes, length byte 1.
const Bytes kHelloReply = {0x10, 0x02, 0x01, 0x01, 0x01, 0x10, 0x10, 0x03, 0x12};

// Zero-fills data up to size, as the device pads a frame to a whole report; data longer than size
// would be cut down to it.
Bytes Padded(Bytes data, std::size_t size) {
  data.resize(size, 0);
  return data;
}

// A frame is as long as its length byte (byte 4) plus eight: five bytes up to and including the
// length, then the payload, 10 03 and the check byte. So kHelloReply, with length 1, is 9 bytes.
TEST(HidReport, FrameIsTakenFromTheReportByItsLengthByte) {
  struct Case {
    const char* name;
    Bytes report;
    std::optional<Bytes> frame;
  };
  // Length 56 plus eight fills all 64 bytes, putting 10 03 at bytes 61 and 62 and the check byte
  // at 63; the 0x10 left there is accepted as it stands.
  Bytes longest(64, 0x10);  // a frame that fills the whole report
  longest[1] = 0x02;
  longest[4] = 56;
  longest[62] = 0x03;
  // Byte 7 held the 03 that length 1 puts after the payload, so the end marker is no longer where
  // the length says.
  Bytes noTail = Padded(kHelloReply, 64);
  noTail[7] = 0x04;
  const std::vector<Case> cases = {
      {"frame then padding", Padded(kHelloReply, 64), kHelloReply},
      {"frame alone", kHelloReply, kHelloReply},
      {"frame filling the report", longest, longest},
      {"length beyond the report", Padded({0x10, 0x02, 0x01, 0x01, 57}, 64), std::nullopt},
      {"not starting 10 02", Padded({0x00, 0x10, 0x02, 0x01, 0x01, 0x01, 0x10, 0x10, 0x03}, 64),
       std::nullopt},
      {"no 10 03 where the length says", noTail, std::nullopt},
      {"length 0", Padded({0x10, 0x02, 0x01, 0x01, 0x00, 0x01, 0x10, 0x03}, 64), std::nullopt},
      {"too short for a length byte", {0x10, 0x02, 0x01, 0x01}, std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An exactly sized copy, so that reading past the report is caught.
    auto exact = std::make_unique<uint8_t[]>(c.report.size());
    std::copy(c.report.begin(), c.report.end(), exact.get());
    EXPECT_EQ(FrameFromHidReport(exact.get(), c.report.size()), c.frame);
  }
}

// The report is a 0 report ID followed by reportLength bytes: the frame, then zeros. A frame
// longer than reportLength, as 65 in 64 or 61 in 32, gives nothing; 9 in 9 fits with no padding.
TEST(HidReport, OutputReportIsReportIdZeroAndTheFramePadded) {
  struct Case {
    std::size_t frameSize;
    std::size_t reportLength;
    bool fits;
  };
  for (const Case c : {Case{9, 64, true}, Case{64, 64, true}, Case{65, 64, false},
                       Case{61, 32, false}, Case{9, 9, true}}) {
    SCOPED_TRACE(std::to_string(c.frameSize) + " in " + std::to_string(c.reportLength));
    Bytes frame(c.frameSize);
    // Bytes 1, 2, 3 and on, so no frame byte is zero and the padding check cannot pass on frame
    // bytes.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i + 1);
    const auto report = BuildHidOutputReport(frame.data(), frame.size(), c.reportLength);
    ASSERT_EQ(report.has_value(), c.fits);
    if (!c.fits) continue;
    ASSERT_EQ(report->size(), 1 + c.reportLength);
    EXPECT_EQ((*report)[0], 0);
    EXPECT_EQ(Bytes(report->begin() + 1, report->begin() + 1 + frame.size()), frame);
    EXPECT_TRUE(std::all_of(report->begin() + 1 + frame.size(), report->end(),
                            [](uint8_t b) { return b == 0; }));
  }
}

// Report descriptor items: prefix byte (tag, type, size) and data.
const Bytes kUsagePage = {0x06, 0x00, 0xFF};  // vendor page
const Bytes kUsage = {0x09, 0x01};
const Bytes kCollection = {0xA1, 0x01};
const Bytes kEndCollection = {0xC0};
Bytes ReportSize(uint8_t bits) { return {0x75, bits}; }
Bytes ReportCount(uint8_t n) { return {0x95, n}; }
// 0x96 is the report-count prefix whose size code asks for two data bytes, which follow low byte
// first.
Bytes ReportCount16(uint16_t n) {
  return {0x96, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
}
Bytes ReportId(uint8_t id) { return {0x85, id}; }
const Bytes kInput = {0x81, 0x02};
const Bytes kOutput = {0x91, 0x02};
const Bytes kPush = {0xA4};
const Bytes kPop = {0xB4};
// A long item: 0xFE, then its data size (2), its tag and that many data bytes, five bytes in all.
const Bytes kLongItem = {0xFE, 0x02, 0x10, 0xAA, 0xBB};

Bytes Join(std::initializer_list<Bytes> items) {
  Bytes out;
  for (const Bytes& item : items) out.insert(out.end(), item.begin(), item.end());
  return out;
}

// Output bits are report size times report count, added over the output fields of one report and
// rounded up to bytes; of several report IDs the largest wins. The two-field case gives 8×20 +
// 1×12 = 172 bits, which rounds up to 22 bytes.
TEST(HidReport, OutputLengthFromTheReportDescriptor) {
  struct Case {
    const char* name;
    Bytes descriptor;
    std::optional<std::size_t> length;
  };
  // Push saves count 40 before the input's count 2, so the output after the pop is 40 bytes. An
  // item cut short or a pop without a push refuses the whole descriptor, even after an output
  // field was seen.
  const std::vector<Case> cases = {
      {"64-byte input and output",
       Join({kUsagePage, kUsage, kCollection, ReportSize(8), ReportCount(64), kUsage, kInput,
             kUsage, kOutput, kEndCollection}),
       64},
      {"output longer than input",
       Join({kUsagePage, kCollection, ReportSize(8), ReportCount(32), kInput, ReportCount16(256),
             kOutput, kEndCollection}),
       256},
      {"two output fields of one report add up",
       Join({ReportSize(8), ReportCount(20), kOutput, ReportSize(1), ReportCount(12), kOutput}),
       22},
      {"the largest of several report IDs",
       Join({ReportId(1), ReportSize(8), ReportCount(16), kOutput, ReportId(2), ReportCount(48),
             kOutput}),
       48},
      {"push and pop keep the globals",
       Join({ReportSize(8), ReportCount(40), kPush, ReportCount(2), kInput, kPop, kOutput}), 40},
      {"long items are skipped", Join({kLongItem, ReportSize(8), ReportCount(8), kOutput}), 8},
      {"no output report", Join({ReportSize(8), ReportCount(64), kInput}), std::nullopt},
      {"item cut short", Join({ReportSize(8), ReportCount(64), kOutput, {0x96, 0x01}}),
       std::nullopt},
      {"pop without push", Join({ReportSize(8), ReportCount(8), kOutput, kPop}), std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto exact = std::make_unique<uint8_t[]>(c.descriptor.size());
    std::copy(c.descriptor.begin(), c.descriptor.end(), exact.get());
    EXPECT_EQ(OutputReportLengthFromDescriptor(exact.get(), c.descriptor.size()), c.length);
  }
}

// With no device, enumeration is empty, opening a missing path fails, and the output-report length
// falls back to the default, as it also does for a path that leaves /dev through '..'.
TEST(HidapiBackend, FindsNoProcessorHereAndOpensNothingMissing) {
  HidapiBackend backend;
  // No processor is plugged into a test machine; the calls must still work.
  EXPECT_TRUE(backend.Enumerate(kProcessorVendorId, kProcessorProductId).empty());
  EXPECT_EQ(backend.Open("/dev/hidraw-none", nullptr, nullptr), nullptr);
  EXPECT_EQ(HidrawOutputReportLength("/dev/hidraw-none"), kDefaultHidReportLength);
  EXPECT_EQ(HidrawOutputReportLength("/dev/../etc/passwd"), kDefaultHidReportLength);
}

}  // namespace

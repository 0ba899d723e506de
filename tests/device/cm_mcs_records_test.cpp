/*
 * Tests that each device record built by the CM_MCS_ constructors holds its device ID, command
 * code and payload bytes. The records themselves are LCmd objects. The parameterized table encodes
 * every record into a frame, compares it with MakeFrame, and decodes the frame back to the same
 * code and payload. The bounds tests check that data blocks are cut to the bytes actually given
 * and to the largest payload one frame carries.
 */
#include "device/cm_mcs_records.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "device/frame_test_util.h"

namespace {

// A nonzero ID, so it can be told apart from the 0 a decoded request reports.
constexpr uint8_t kId = 9;

// The string's bytes without any terminator.
Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Eighteen data bytes, matching the count passed in the WriteEepromCount18 case.
const Bytes kEepromData18 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0x10};
// Four page bytes, matching the count of 4 in DownloadPageFirst.
const Bytes kPageData = {0xA1, 0x10, 0x03, 0xA4};

struct RecordCase {
  const char* name;
  LCmd record;  // the records add no fields, so a copy of the base is the record
  // The command code the record should carry.
  uint8_t code;
  // The payload bytes expected once the framing is removed.
  Bytes payload;
};

class RecordRoundTrip : public testing::TestWithParam<RecordCase> {};

// Every record encodes to a frame holding exactly its payload, and that frame
// decodes back to the same code and payload (byte 2 of a request is 0, so the
// decoded device ID is 0 while byte 3 carries the addressee).
TEST_P(RecordRoundTrip, EncodesItsPayloadAndDecodesBack) {
  const RecordCase& c = GetParam();
  EXPECT_EQ(c.record.GetDeviceId(), kId);
  EXPECT_EQ(c.record.GetCode(), c.code);
  EXPECT_EQ(c.record.GetPayload(), c.payload);

  const Bytes frame = LCmd::Encode(c.record);
  EXPECT_EQ(frame, MakeFrame(0x00, kId, c.code, c.payload));
  // With a second argument of 0, Encode returns the bare payload with no framing.
  EXPECT_EQ(LCmd::Encode(c.record, 0), c.payload);

  const LCmd decoded(frame);
  EXPECT_EQ(decoded.GetDeviceId(), 0);
  EXPECT_EQ(decoded.GetCode(), c.code);
  EXPECT_EQ(decoded.GetPayload(), c.payload);
}

// Multi-byte values go low byte first: 0x1234 gives 0x34, 0x12 and gain 400 (0x0190) gives 0x90,
// 0x01. Preset names are padded with blanks or cut to 14 characters ("A name far too"). Channel
// names take 8 bytes, padded with NUL and copied byte for byte. Polarity 2 sends 1, a matrix value
// of 0x0305 sends 5, and a download count of zero or below leaves only page and index. The lambda
// names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordRoundTrip,
    testing::Values(
        RecordCase{"CmdNoArgument", CM_MCS_CMD(kId, CMD_HELLO), CMD_HELLO, {}},
        RecordCase{"CmdOneByte", CM_MCS_CMD(kId, CMD_RECALL_PRESET, 30), CMD_RECALL_PRESET, {30}},
        RecordCase{"CmdTwoBytes", CM_MCS_CMD(kId, CMD_LINK, 6, 0x30), CMD_LINK, {6, 0x30}},
        RecordCase{"McuReset", CM_MCS_MCU_RESET(kId), CMD_MCU_RESET, {}},
        RecordCase{"ReadEeprom", CM_MCS_READ_EEPROM(kId, 0x1234, 19), CMD_READ_EEPROM,
                   {0x34, 0x12, 19}},
        // The unit download's 18 bytes: address, count and data make 21.
        RecordCase{"WriteEepromCount18", CM_MCS_WRITE_EEPROM(kId, 0x0102, 18, kEepromData18),
                   CMD_WRITE_EEPROM,
                   Concat({{0x02, 0x01, 18}, kEepromData18})},
        // The page goes before the preset index although it is passed after it.
        RecordCase{"DownloadPageFirst", CM_MCS_DOWNLOAD(kId, 7, 3, 4, kPageData), CMD_DOWNLOAD,
                   Concat({{3, 7}, kPageData})},
        RecordCase{"DownloadCountZero", CM_MCS_DOWNLOAD(kId, 7, 3, 0, kPageData), CMD_DOWNLOAD,
                   {3, 7}},
        RecordCase{"DownloadCountNegative", CM_MCS_DOWNLOAD(kId, 29, 17, -5, kPageData),
                   CMD_DOWNLOAD, {17, 29}},
        RecordCase{"PresetNamePaddedWithBlanks", CM_MCS_PRESETNAME(kId, "Main Hall"),
                   CMD_PRESETNAME, Text("Main Hall     ")},
        RecordCase{"PresetNameCut", CM_MCS_PRESETNAME(kId, "A name far too long"),
                   CMD_PRESETNAME, Text("A name far too")},
        RecordCase{"PassSubmit", CM_MCS_PASS_SUBMIT(kId, 0, "AB12"), CMD_PASS_SUBMIT,
                   {0, 'A', 'B', '1', '2'}},
        RecordCase{"SetLock", CM_MCS_SET_LOCK(kId, "wxyz"), CMD_SET_LOCK, Text("wxyz")},
        RecordCase{"SetLockShortPassword", CM_MCS_SET_LOCK(kId, "ab"), CMD_SET_LOCK,
                   {'a', 'b', 0, 0}},
        RecordCase{"Comp",
                   CM_MCS_COMP(kId, 5, CompParams{3, 6, 0x0102, 0x0304, 0x00B4}),
                   CMD_COMP, {5, 3, 6, 0x02, 0x01, 0x04, 0x03, 0xB4, 0x00}},
        RecordCase{"LowPass", CM_MCS_LOW_PASS(kId, 4, 0x012C, 20), CMD_LOW_PASS,
                   {4, 0x2C, 0x01, 20}},
        RecordCase{"HighPass", CM_MCS_HIGH_PASS(kId, 11, 0x0010, 7), CMD_HIGH_PASS,
                   {11, 0x10, 0x00, 7}},
        RecordCase{"Peq", CM_MCS_PEQ(kId, 11, 6, PeqBand{0x00F0, 0x012C, 100, 6}, 1), CMD_PEQ,
                   {11, 6, 0xF0, 0x00, 0x2C, 0x01, 100, 6, 1}},
        RecordCase{"Gain", CM_MCS_GAIN(kId, 3, 400), CMD_GAIN, {3, 0x90, 0x01}},
        RecordCase{"Mute", CM_MCS_MUTE(kId, 2, 1), CMD_MUTE, {2, 1}},
        RecordCase{"PolarityTwoSendsOne", CM_MCS_POLARITY(kId, 2, 2), CMD_POLARITY, {2, 1}},
        RecordCase{"PolarityZero", CM_MCS_POLARITY(kId, 2, 0), CMD_POLARITY, {2, 0}},
        RecordCase{"Delay", CM_MCS_DELAY(kId, 0, 65280), CMD_DELAY, {0, 0x00, 0xFF}},
        RecordCase{"WorkMode", CM_MCS_WORK_MODE(kId, 3, 30), CMD_WORK_MODE, {3, 30}},
        RecordCase{"MatrixSendsLowByteOnly", CM_MCS_MATRIX(kId, 4, 0x0305), CMD_MATRIX, {4, 5}},
        RecordCase{"ChannelNamePaddedWithNul", CM_MCS_CHANNEL_NAME(kId, 4, "Sub"),
                   CMD_CHANNEL_NAME, {4, 'S', 'u', 'b', 0, 0, 0, 0, 0}},
        RecordCase{"ChannelNameCopiedLiterally",
                   CM_MCS_CHANNEL_NAME(kId, 1, std::string_view("L\0\xE9R long", 9)),
                   CMD_CHANNEL_NAME, {1, 'L', 0, 0xE9, 'R', ' ', 'l', 'o', 'n'}},
        RecordCase{"Gate", CM_MCS_GATE(kId, 1, GateParams{0x0102, 0x0304, 0x0506, 0x0708}),
                   CMD_GATE, {1, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// Data blocks shorter than the count: only the bytes present are sent, and the
// count byte says how many, so the processor never takes the tail as data.
TEST(RecordBounds, ShortDataNeverReadsPastTheCallersBuffer) {
  // Only three bytes are given, so the count byte becomes 3 instead of 18; the download sends page
  // 1 and index 0, then the three bytes.
  const Bytes three = {1, 2, 3};
  EXPECT_EQ(CM_MCS_WRITE_EEPROM(kId, 0, 18, three).GetPayload(), (Bytes{0, 0, 3, 1, 2, 3}));
  EXPECT_EQ(CM_MCS_DOWNLOAD(kId, 0, 1, 50, three).GetPayload(), (Bytes{1, 0, 1, 2, 3}));
}

// 400 bytes with a count of 255 are cut so the payload fills exactly kMaxPayload, and the count
// byte reports kMaxCount.
TEST(RecordBounds, LargeBlocksStayWithinOneFrame) {
  const Bytes big(400, 0x55);
  const CM_MCS_WRITE_EEPROM eeprom(kId, 0, 255, big);
  EXPECT_EQ(eeprom.GetPayload().size(), LCmd::kMaxPayload);
  EXPECT_EQ(eeprom.GetPayload()[2], CM_MCS_WRITE_EEPROM::kMaxCount);
  EXPECT_EQ(CM_MCS_DOWNLOAD(kId, 0, 1, 400, big).GetPayload().size(), LCmd::kMaxPayload);
}

}  // namespace

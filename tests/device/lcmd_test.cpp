#include "device/lcmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/command_codes.h"
#include "device/frame_test_util.h"

namespace {

TEST(LCmdEncode, GoldenFrames) {
  EXPECT_EQ(LCmd::Encode(LCmd(1, CMD_HELLO)),
            (Bytes{0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11}));
  EXPECT_EQ(LCmd::Encode(LCmd(1, CMD_KEEP_ALIVE)),
            (Bytes{0x10, 0x02, 0x00, 0x01, 0x01, 0x12, 0x10, 0x03, 0x13}));
}

TEST(LCmdEncode, PayloadModeGivesThePayloadAlone) {
  const Bytes payload = {0x10, 0x03, 0xFF, 0x00};
  const LCmd record(payload.data(), payload.size(), 0);
  EXPECT_EQ(LCmd::Encode(record, 0), payload);
  EXPECT_EQ(LCmd::Encode(record, 1), MakeFrame(0x00, 0x00, 0x00, payload));
}

TEST(LCmdEncode, DefaultRecordIsEmpty) {
  const LCmd record;
  EXPECT_EQ(record.GetDeviceId(), 0);
  EXPECT_EQ(record.GetCode(), 0);
  EXPECT_TRUE(record.GetPayload().empty());
  EXPECT_EQ(LCmd::Encode(record).size(), LCmd::kMinFrameSize);
}

// A payload the length byte cannot describe is cut to the largest one, so the
// frame on the wire still frames itself.
TEST(LCmdEncode, OversizedPayloadIsCutToWhatTheLengthByteCanSay) {
  const Bytes big(300, 0xAB);
  const Bytes frame = LCmd::Encode(LCmd(big.data(), big.size(), 0));
  ASSERT_EQ(frame.size(), LCmd::kMaxPayload + LCmd::kFrameOverhead);
  EXPECT_EQ(frame[4], 255);
  EXPECT_EQ(frame[frame.size() - 3], 0x10);
  EXPECT_EQ(frame[frame.size() - 2], 0x03);
  EXPECT_EQ(LCmd(frame).GetPayload().size(), LCmd::kMaxPayload);
}

TEST(LCmdDecode, ReplyFrameCarriesTheAnsweringDeviceInByteTwo) {
  const LCmd reply(MakeFrame(0x07, 0x00, CMD_GET_CURRENT_PRESET, {0x05}));
  EXPECT_EQ(reply.GetDeviceId(), 7);
  EXPECT_EQ(reply.GetCode(), CMD_GET_CURRENT_PRESET);
  EXPECT_EQ(reply.GetPayload(), Bytes{0x05});
}

struct DecodeCase {
  const char* name;
  Bytes frame;
  uint8_t deviceId;
  uint8_t code;
  Bytes payload;
};

class LCmdDecodeMalformed : public testing::TestWithParam<DecodeCase> {};

// Each frame is decoded from an exactly sized heap copy so that the sanitizer
// catches any read past its end.
TEST_P(LCmdDecodeMalformed, DecodesWithinItsBytes) {
  const DecodeCase& c = GetParam();
  auto copy = std::make_unique<uint8_t[]>(c.frame.size());
  std::copy(c.frame.begin(), c.frame.end(), copy.get());
  const LCmd decoded(copy.get(), c.frame.size());
  EXPECT_EQ(decoded.GetDeviceId(), c.deviceId);
  EXPECT_EQ(decoded.GetCode(), c.code);
  EXPECT_EQ(decoded.GetPayload(), c.payload);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LCmdDecodeMalformed,
    testing::Values(
        // Not 10 02: device ID 0 and byte 0 as the code; payload by the length byte.
        DecodeCase{"WrongFirstByte", {0x11, 0x02, 0x05, 0x01, 0x02, 0x13, 0xAA, 0x10, 0x03, 0x00},
                   0, 0x11, {0xAA}},
        DecodeCase{"WrongSecondByte", {0x10, 0x05, 0x05, 0x01, 0x02, 0x13, 0xAA, 0x10, 0x03, 0x00},
                   0, 0x10, {0xAA}},
        DecodeCase{"MissingTail", {0x10, 0x02, 0x05, 0x01, 0x02, 0x13, 0xAA, 0x10, 0x04, 0x00},
                   0, 0x10, {0xAA}},
        // 10 03 inside the payload: taken by the length byte.
        DecodeCase{"TailBytesInsidePayload",
                   {0x10, 0x02, 0x05, 0x01, 0x04, 0x10, 0x10, 0x03, 0x07, 0x10, 0x03, 0x00},
                   5, 0x10, {0x10, 0x03, 0x07}},
        DecodeCase{"LengthZero", {0x10, 0x02, 0x05, 0x01, 0x00, 0x13, 0x10, 0x03, 0x00}, 5, 0x13, {}},
        DecodeCase{"LengthOne", {0x10, 0x02, 0x05, 0x01, 0x01, 0x13, 0x10, 0x03, 0x00}, 5, 0x13, {}},
        // A length larger than the frame: the payload stops where the tail starts.
        DecodeCase{"LengthBeyondData",
                   {0x10, 0x02, 0x05, 0x01, 0xFF, 0x13, 0xAA, 0xBB, 0x10, 0x03, 0x00},
                   5, 0x13, {0xAA, 0xBB}},
        DecodeCase{"LengthBeyondDataInvalid", {0x00, 0x02, 0x05, 0x01, 0xFF, 0x13, 0xAA, 0xBB},
                   0, 0x00, {0xAA, 0xBB}},
        DecodeCase{"LengthShorterThanData",
                   {0x10, 0x02, 0x05, 0x01, 0x02, 0x13, 0xAA, 0xBB, 0x10, 0x03, 0x00},
                   5, 0x13, {0xAA}},
        DecodeCase{"WrongCheckByte", {0x10, 0x02, 0x01, 0x00, 0x02, 0x14, 0x09, 0x10, 0x03, 0x5A},
                   1, 0x14, {0x09}},
        // Too short to hold a code: no byte past the end is read.
        DecodeCase{"Empty", {}, 0, 0, {}},
        DecodeCase{"OneByte", {0x10}, 0, 0x10, {}},
        DecodeCase{"FiveBytesLookingFramed", {0x10, 0x02, 0x10, 0x03, 0x09}, 0, 0x10, {}},
        DecodeCase{"SixBytesLookingFramed", {0x10, 0x02, 0x07, 0x10, 0x03, 0x09}, 7, 0x09, {}},
        DecodeCase{"HeaderOnly", {0x10, 0x02, 0x00, 0x01, 0x30, 0x13}, 0, 0x10, {}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(LCmdDecode, BytesVectorAndPointerFormsAgree) {
  const Bytes frame = MakeFrame(0x02, 0x00, CMD_IDENTIFY, {'K', 'S'});
  const LCmd a(frame);
  const LCmd b(frame.data(), frame.size());
  EXPECT_EQ(a.GetDeviceId(), b.GetDeviceId());
  EXPECT_EQ(a.GetCode(), b.GetCode());
  EXPECT_EQ(a.GetPayload(), b.GetPayload());
}

// The check byte catches any one bit changed anywhere in a frame, the check
// byte itself included; the decoder takes such a frame all the same.
TEST(FrameCheckByte, EveryOneBitChangeIsCaught) {
  const Bytes frame = MakeFrame(0x01, 0x01, CMD_SELECT_PRESET, {0x03, 0x10, 0x03, 0xFF, 0x00});
  ASSERT_TRUE(CheckByteMatches(frame));
  for (std::size_t at = 0; at < frame.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes garbled = frame;
      garbled[at] ^= static_cast<uint8_t>(1 << bit);
      EXPECT_FALSE(CheckByteMatches(garbled)) << "byte " << at << " bit " << bit;
    }
  }
  EXPECT_TRUE(CheckByteMatches(LCmd::Encode(LCmd(1, CMD_HELLO))));
  EXPECT_FALSE(CheckByteMatches(Bytes{}));
}

}  // namespace

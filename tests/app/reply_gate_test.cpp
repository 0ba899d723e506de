// Which received frames the main window reads, asks for again or drops:
// the faults a serial line makes (one bit of one byte, the check byte left
// as the processor wrote it), a processor that writes its check byte by
// another rule, and frames that answer nothing.
#include "app/reply_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/lcmd.h"
#include "tests/device/frame_test_util.h"

namespace {

constexpr uint8_t kOurId = 1;
constexpr std::size_t kIdByte = 2;
constexpr std::size_t kCodeByte = 5;
constexpr std::size_t kDataByte = 7;  // payload byte 1: the first image byte of a page

using Verdict = ReplyGate::Verdict;

Bytes Request(uint8_t code, uint8_t arg = 0) { return LCmd::Encode(CM_MCS_CMD(kOurId, code, arg)); }

// An intact reply, its check byte the XOR of the bytes before it.
Bytes Reply(uint8_t code, const Bytes& payload, uint8_t id = kOurId) {
  return MakeFrame(id, id, code, payload);
}

// One byte changed on the line; the check byte stays as it was sent.
Bytes Flipped(Bytes frame, std::size_t at, uint8_t mask) {
  frame[at] ^= mask;
  return frame;
}

// The check byte of a processor that starts its XOR at the device ID.
Bytes OtherRule(Bytes frame) {
  frame.back() = XorOfBytes(frame.data() + 2, frame.size() - 3);
  return frame;
}

Bytes Page(uint8_t page) {
  Bytes payload(51, 0x5A);
  payload[0] = page;
  return Reply(CMD_SELECT_PRESET, payload);
}
Bytes LockStatus() { return Reply(CMD_GET_LOCK_STATUS, Bytes(6, 0)); }
Bytes Ack() { return Reply(CMD_ACK, {}); }
Bytes Levels() { return Reply(CMD_GET_LEVELS, Bytes(37, 0xFF)); }
Bytes Identify() {
  const std::string text = "KESTRA V010";
  return Reply(CMD_IDENTIFY, Bytes(text.begin(), text.end()));
}
Bytes ReadPage(uint8_t page) { return Request(CMD_READ_PROGRAM_PAGE, page); }
// A page with one data bit changed on the line.
Bytes FaultyPage(uint8_t page) { return Flipped(Page(page), kDataByte, 0x04); }

struct Step {
  enum class Do { Judge, NewRequest, NewLink } what = Do::Judge;
  Bytes reply;
  Bytes request;
  bool awaited = true;
  Verdict verdict = Verdict::Take;
};

Step Judge(Bytes reply, Bytes request, Verdict verdict, bool awaited = true) {
  return {Step::Do::Judge, std::move(reply), std::move(request), awaited, verdict};
}
Step NewRequest() { return {Step::Do::NewRequest, {}, {}, false, Verdict::Take}; }
Step NewLink() { return {Step::Do::NewLink, {}, {}, false, Verdict::Take}; }
// An intact acknowledgement: the processor has shown that it writes the XOR.
Step XorShown() { return Judge(Ack(), Request(CMD_KEEP_ALIVE), Verdict::Take, false); }
// The same, from a processor whose check bytes follow another rule.
Step OtherRuleShown() { return Judge(OtherRule(Ack()), Request(CMD_KEEP_ALIVE), Verdict::Take, false); }

struct GateCase {
  const char* name;
  std::vector<Step> steps;  // on one gate, in order
};

const GateCase kCases[] = {
    // Intact answers, and frames that answer nothing usable.
    {"AnIntactAnswerIsTaken", {Judge(LockStatus(), Request(CMD_GET_LOCK_STATUS), Verdict::Take)}},
    {"AProgramPageAnswersWithCode36", {Judge(Page(3), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::Take)}},
    {"AnEditsAcknowledgementNobodyWaitsForIsTaken",
     {Judge(Ack(), LCmd::Encode(CM_MCS_GAIN(kOurId, 0, 200)), Verdict::Take, false)}},
    {"AFrameThatCameWhenNothingWasAskedIsDropped", {Judge(LockStatus(), {}, Verdict::Drop)}},
    {"AReplyToARequestAnsweredByNothingIsDropped",
     {Judge(Ack(), Request(CMD_DISCONNECT), Verdict::Drop)}},

    // A code turned into another code is no answer, whatever its check byte.
    {"LockStatusTurnedPasswordVerdictIsAskedAgain",
     {Judge(Flipped(LockStatus(), kCodeByte, 0x01), Request(CMD_GET_LOCK_STATUS), Verdict::AskAgain)}},
    {"ProgramPageTurnedLockStatusIsAskedAgain",
     {Judge(Flipped(Page(3), kCodeByte, 0x08), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::AskAgain)}},
    {"AnotherCodeWithARightCheckByteIsAskedAgain",
     {Judge(Reply(CMD_PASS_SUBMIT, {0, 1}), Request(CMD_GET_LOCK_STATUS), Verdict::AskAgain)}},
    {"AnAcknowledgementTurnedIntoAPageIsAskedAgain",
     {Judge(Flipped(Ack(), kCodeByte, 0x25), Request(CMD_RECALL_PRESET, 2), Verdict::AskAgain)}},
    {"AGarbledCodeNobodyWaitsForIsDropped",
     {Judge(Flipped(Levels(), kCodeByte, 0x04), Request(CMD_GET_LEVELS), Verdict::Drop, false)}},

    // One bit of a data byte: the check byte tells.
    {"APageWithOneDataBitChangedIsAskedAgain",
     {Judge(Flipped(Page(3), kDataByte, 0x10), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::AskAgain),
      Judge(Page(3), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::Take)}},
    {"ADoubtfulReplyNobodyWaitsForIsDropped",
     {Judge(Flipped(Page(3), kDataByte, 0x10), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::Drop, false)}},
    {"AnAcknowledgementsUnreadPayloadMayBeGarbled",
     {Judge(Flipped(Reply(CMD_ACK, {0x00}), 6, 0x40), Request(CMD_STORE_PRESET, 4), Verdict::Take)}},
    // A line fault that changes the device ID is not another unit answering.
    {"AGarbledDeviceIdIsOursAskedAgain",
     {Judge(Flipped(Ack(), kIdByte, 0x02), Request(CMD_KEEP_ALIVE), Verdict::AskAgain),
      Judge(Ack(), Request(CMD_KEEP_ALIVE), Verdict::Take)}},
    {"AnIntactReplyFromAnotherDeviceIsAnotherUnits",
     {Judge(Reply(CMD_HELLO, {}, 3), Request(CMD_HELLO), Verdict::AnotherUnit)}},

    // Another rule: the same bytes twice are the processor's own.
    {"AnotherRulesReplyIsTakenWhenItComesBackAlike",
     {Judge(OtherRule(Page(3)), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::AskAgain),
      Judge(OtherRule(Page(3)), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::Take),
      // The next request starts doubting afresh.
      Judge(OtherRule(Page(4)), Request(CMD_READ_PROGRAM_PAGE, 4), Verdict::AskAgain),
      Judge(OtherRule(Page(4)), Request(CMD_READ_PROGRAM_PAGE, 4), Verdict::Take)}},
    {"AnotherRuleWithALineFaultTakesTheTwoThatAgree",
     {Judge(OtherRule(Flipped(Page(3), kDataByte, 0x01)), Request(CMD_READ_PROGRAM_PAGE, 3),
            Verdict::AskAgain),
      Judge(OtherRule(Page(3)), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::AskAgain),
      Judge(OtherRule(Page(3)), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::Take)}},
    {"AnotherRuleWithALineFaultOnTheSecondTry",
     {Judge(OtherRule(Page(3)), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::AskAgain),
      Judge(OtherRule(Flipped(Page(3), kDataByte, 0x01)), Request(CMD_READ_PROGRAM_PAGE, 3),
            Verdict::AskAgain),
      Judge(OtherRule(Page(3)), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::Take)}},
    {"AnotherRulesAcknowledgementIsTakenAtOnce",
     {Judge(OtherRule(Ack()), Request(CMD_DOWNLOAD_START), Verdict::Take)}},
    {"ADoubtfulReplyProvesNothingForTheNextRequest",
     {Judge(OtherRule(Page(3)), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::AskAgain), NewRequest(),
      Judge(OtherRule(Page(3)), Request(CMD_READ_PROGRAM_PAGE, 3), Verdict::AskAgain)}},
    {"AlikeTwiceAndStillAnotherCodeIsAskedAgain",
     {Judge(Flipped(LockStatus(), kCodeByte, 0x04), Request(CMD_GET_LOCK_STATUS), Verdict::AskAgain),
      Judge(Flipped(LockStatus(), kCodeByte, 0x04), Request(CMD_GET_LOCK_STATUS), Verdict::AskAgain),
      Judge(Flipped(LockStatus(), kCodeByte, 0x04), Request(CMD_GET_LOCK_STATUS), Verdict::AskAgain)}},

    // A processor that writes the XOR: a line fault that comes back alike
    // is no rule of its own.
    {"OnAnXorLinkAPageGarbledAlikeTwiceIsAskedAThirdTime",
     {XorShown(), Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain),
      Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain), Judge(Page(3), ReadPage(3), Verdict::Take)}},
    {"ACodeSeenRightIsNeverTakenWrongHoweverAlike",
     {XorShown(), Judge(Page(2), ReadPage(2), Verdict::Take), NewRequest(),
      Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain),
      Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain),
      Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain),
      Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain)}},
    // What the rule leaves open: the first reply of a code, alike on every
    // try, cannot be told from a code of another rule.
    {"OnAnXorLinkANewCodeAlikeOnEveryTryIsTaken",
     {XorShown(), Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain),
      Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain),
      Judge(FaultyPage(3), ReadPage(3), Verdict::Take)}},
    // The garbled answers before a right one were faults, not a rule: the
    // next page garbled alike is still never taken.
    {"GarbledAnswersBeforeARightOneCountAsNoRule",
     {XorShown(), Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain),
      Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain), Judge(Page(3), ReadPage(3), Verdict::Take),
      NewRequest(), Judge(FaultyPage(4), ReadPage(4), Verdict::AskAgain),
      Judge(FaultyPage(4), ReadPage(4), Verdict::AskAgain),
      Judge(FaultyPage(4), ReadPage(4), Verdict::AskAgain)}},
    // Only the identify follows another rule: its first answer is taken on
    // every try alike, the next ones on two; the pages are still guarded.
    {"OneCodeOfAnotherRuleOnAnXorLink",
     {XorShown(), Judge(OtherRule(Identify()), Request(CMD_IDENTIFY), Verdict::AskAgain),
      Judge(OtherRule(Identify()), Request(CMD_IDENTIFY), Verdict::AskAgain),
      Judge(OtherRule(Identify()), Request(CMD_IDENTIFY), Verdict::Take), NewRequest(),
      Judge(OtherRule(Identify()), Request(CMD_IDENTIFY), Verdict::AskAgain),
      Judge(OtherRule(Identify()), Request(CMD_IDENTIFY), Verdict::Take), NewRequest(),
      Judge(Page(2), ReadPage(2), Verdict::Take), NewRequest(),
      Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain),
      Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain),
      Judge(FaultyPage(3), ReadPage(3), Verdict::AskAgain)}},
    {"OnALinkOfAnotherRuleANewCodeIsTakenOnTwo",
     {OtherRuleShown(), Judge(OtherRule(Page(3)), ReadPage(3), Verdict::AskAgain),
      Judge(OtherRule(Page(3)), ReadPage(3), Verdict::Take)}},
    {"ANewLinkForgetsTheCodesSeen",
     {XorShown(), Judge(Page(2), ReadPage(2), Verdict::Take), NewLink(), OtherRuleShown(),
      Judge(OtherRule(Page(3)), ReadPage(3), Verdict::AskAgain),
      Judge(OtherRule(Page(3)), ReadPage(3), Verdict::Take)}},

    // Levels: taken until the processor has shown that it writes the XOR.
    {"LevelsWithAWrongCheckByteAreTakenFromAnotherRule",
     {Judge(OtherRule(Levels()), Request(CMD_GET_LEVELS), Verdict::Take, false),
      Judge(OtherRule(Ack()), Request(CMD_KEEP_ALIVE), Verdict::Take, false),
      Judge(OtherRule(Levels()), Request(CMD_GET_LEVELS), Verdict::Take, false)}},
    {"GarbledLevelsAreDroppedOnceTheXorWasSeen",
     {Judge(Levels(), Request(CMD_GET_LEVELS), Verdict::Take, false),
      Judge(Flipped(Levels(), kDataByte, 0x80), Request(CMD_GET_LEVELS), Verdict::Drop, false),
      Judge(Levels(), Request(CMD_GET_LEVELS), Verdict::Take, false)}},
    {"ANewLinkForgetsTheXorSeen",
     {Judge(Ack(), Request(CMD_KEEP_ALIVE), Verdict::Take, false), NewLink(),
      Judge(OtherRule(Levels()), Request(CMD_GET_LEVELS), Verdict::Take, false)}},
};

class ReplyGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(ReplyGateTest, JudgesEachReply) {
  ReplyGate gate;
  int index = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    switch (step.what) {
      case Step::Do::NewRequest: gate.NewRequest(); break;
      case Step::Do::NewLink: gate.NewLink(); break;
      case Step::Do::Judge:
        EXPECT_EQ(gate.Judge(step.reply, step.request, step.awaited, kOurId), step.verdict);
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyGateTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

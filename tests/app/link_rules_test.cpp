// Pure rules of the link: acknowledgement steps, identification, candidate
// order and address text.
#include <gtest/gtest.h>

#include "app/ack_state_machine.h"
#include "app/connect_candidates.h"
#include "app/identify_check.h"
#include "app/link_endpoints.h"
#include "model_config.h"

namespace {

// Each row gives a pending state, a transfer mode, the step an ACK must run and the state left
// behind. The preset-file mode changes only the Idle row, which then yields a progress step. A raw
// state of 7 must run nothing and return to Idle.
TEST(AckStateMachine, EachPendingRequestAdvancesToItsNextStep) {
  struct Case {
    int state;
    int transferMode;
    ack::Step step;
    int next;
  };
  const Case cases[] = {
      {ack::Recall, 0, ack::Step::ReadProgramPage0, ack::Idle},
      {ack::StoreName, 0, ack::Step::StorePreset, ack::StoreSlot},
      {ack::StoreSlot, 0, ack::Step::FinishStore, ack::Idle},
      {ack::SelectPreset, 0, ack::Step::ReadPresetPage0, ack::Idle},
      {ack::DownloadStart, 0, ack::Step::WriteUnitInfo, ack::DownloadInfo},
      {ack::DownloadInfo, 0, ack::Step::DownloadNext, ack::Idle},
      {ack::ReloadAfterLink, 0, ack::Step::ReadAll, ack::Idle},
      {ack::Idle, 0, ack::Step::None, ack::Idle},
      {ack::Idle, ack::PresetFileTransfer, ack::Step::ProgressStep, ack::Idle},
      {7, 0, ack::Step::None, ack::Idle},
  };
  for (const Case& c : cases) {
    const ack::Outcome outcome = ack::Advance(c.state, c.transferMode);
    // The streamed state number identifies which row failed, since all rows share one loop.
    EXPECT_EQ(outcome.step, c.step) << "state " << c.state;
    EXPECT_EQ(outcome.nextState, c.next) << "state " << c.state;
  }
}

// Both modes are tried, so neither the plain nor the preset-file path may clear UnlockPending or
// run a step for it.
TEST(AckStateMachine, PendingUnlockSurvivesUnrelatedAcknowledgements) {
  // A keep-alive's ACK while the unlock dialog is due must not cancel it.
  for (int mode : {0, ack::PresetFileTransfer}) {
    const ack::Outcome outcome = ack::Advance(ack::UnlockPending, mode);
    EXPECT_EQ(outcome.step, ack::Step::None);
    EXPECT_EQ(outcome.nextState, ack::UnlockPending);
  }
}

// Copies the characters as bytes, with no terminator, the way a reply arrives.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A reply starting with the whole identify text passes, even with text after it. A reply holding
// only the model word, with or without another version, is WrongVersion. Anything else, including
// an empty reply or the word's first three characters, is WrongModel.
TEST(IdentifyCheck, ModelWordThenVersionDecide) {
  const std::string model = model::kModelWord;
  const std::string identify = model::kIdentifyText;
  EXPECT_EQ(CheckIdentify(Bytes(identify), model, identify), IdentifyVerdict::Accepted);
  EXPECT_EQ(CheckIdentify(Bytes(identify + " extra"), model, identify), IdentifyVerdict::Accepted);
  EXPECT_EQ(CheckIdentify(Bytes(model + " V011"), model, identify), IdentifyVerdict::WrongVersion);
  EXPECT_EQ(CheckIdentify(Bytes(model), model, identify), IdentifyVerdict::WrongVersion);
  EXPECT_EQ(CheckIdentify(Bytes("OTHERX V010"), model, identify), IdentifyVerdict::WrongModel);
  EXPECT_EQ(CheckIdentify({}, model, identify), IdentifyVerdict::WrongModel);
  EXPECT_EQ(CheckIdentify(Bytes(model.substr(0, 3)), model, identify), IdentifyVerdict::WrongModel);
}

// With USB present, USB comes first and no Network entry is added even though the address is
// nonzero. Without USB, a nonzero address adds one Network entry ahead of the serial ports.
// Address 0 adds none. Serial ports keep the order given, and non-serial entries carry empty text.
TEST(ConnectCandidates, UsbBeforeNetworkBeforeSerial) {
  const uint32_t address = *ParseIpv4("127.0.0.1");
  using C = ConnectCandidate;
  EXPECT_EQ(BuildCandidates(true, address, {"/dev/ttyS1", "/dev/ttyUSB4"}),
            (std::vector<C>{{CandidateKind::Usb, ""},
                            {CandidateKind::Serial, "/dev/ttyS1"},
                            {CandidateKind::Serial, "/dev/ttyUSB4"}}));
  EXPECT_EQ(BuildCandidates(false, address, {"/dev/ttyS2"}),
            (std::vector<C>{{CandidateKind::Network, ""}, {CandidateKind::Serial, "/dev/ttyS2"}}));
  EXPECT_EQ(BuildCandidates(false, 0, {"/dev/ttyS2"}),
            (std::vector<C>{{CandidateKind::Serial, "/dev/ttyS2"}}));
  EXPECT_TRUE(BuildCandidates(false, 0, {}).empty());
}

TEST(Ipv4Text, ParseFormatAndBroadcast) {
  const auto address = ParseIpv4("192.168.1.100");
  ASSERT_TRUE(address);
  // Viewed as bytes, 192 sits first and 100 fourth, so the first octet is stored at the lowest
  // address.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&*address);
  EXPECT_EQ(bytes[0], 192);
  EXPECT_EQ(bytes[3], 100);
  EXPECT_EQ(FormatIpv4(*address), "192.168.1.100");
  // The first three octets are kept and the last becomes 255.
  EXPECT_EQ(BroadcastOf("10.1.2.20"), "10.1.2.255");
  // Rejected forms: empty, three or five parts, an octet above 255, non-digits, and an empty part.
  for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "1.2.3.256", "a.b.c.d", "1..2.3"}) {
    EXPECT_FALSE(ParseIpv4(bad)) << bad;
  }
  EXPECT_EQ(BroadcastOf("nonsense"), "");
}

}  // namespace

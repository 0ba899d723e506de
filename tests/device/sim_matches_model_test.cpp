// The simulated processor against the editor's device model: the same edits,
// made through the model's setters and carried to the simulator as the frames
// the model sends, leave both images byte for byte equal. The two layouts and
// link-group rules were written separately, so this checks each against the
// other.
#include <gtest/gtest.h>

#include <random>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/lcmd.h"
#include "device/unit_control.h"
#include "device/unit_control_host.h"
#include "model_config.h"
#include "tests/device/frame_test_util.h"
#include "tests/sim/simulated_processor.h"

namespace {

constexpr uint8_t kId = 1;

// Hands every record the model sends straight to the simulator.
class SimHost : public UnitControlHost {
 public:
  // Holds a reference to the simulator, so the simulator must outlive the host.
  explicit SimHost(SimulatedProcessor& sim) : sim_(sim) {}
  bool GetUiSync() const override { return false; }
  uint8_t GetDeviceId() const override { return kId; }
  // The middle argument is ignored and encodeMode goes to LCmd::Encode; a request counts as
  // unanswered unless exactly one frame comes back and it decodes to CMD_ACK, so a missing,
  // doubled or non-ACK reply all show up.
  void SendCommand(const LCmd& record, int, int encodeMode) override {
    const std::vector<Bytes> replies = sim_.HandleFrame(LCmd::Encode(record, encodeMode));
    ++sent;
    if (replies.size() != 1 || LCmd(replies[0]).GetCode() != CMD_ACK) ++unanswered;
  }
  void SetRecallPresetName(int, const std::string&) override {}
  void SetStorePresetName(int, const std::string&) override {}
  // sent counts every record handed over; unanswered counts those without a single ACK reply.
  int sent = 0;
  int unanswered = 0;

 private:
  SimulatedProcessor& sim_;
};

class SimAgainstModel : public testing::Test {
 protected:
  // Members initialise in declaration order: the simulator, then the host that refers to it, then
  // the unit control that refers to the host; reordering them would bind references to objects not
  // yet built.
  SimulatedProcessor sim{*SimModel::FromName(model::kBuildName)};
  SimHost host{sim};
  LUnitControl unit{host};

  // Copies the model's image into Bytes so it compares directly with the simulator's image.
  Bytes ModelImage() const {
    const auto& data = unit.GetImage().Data();
    return Bytes(data.begin(), data.end());
  }
  // Sends a record straight to the simulator without a model setter, for commands the model stores
  // but leaves to its caller to send.
  void Send(const LCmd& record) { host.SendCommand(record, 1, 1); }
};

TEST_F(SimAgainstModel, FactoryImagesAreEqual) { EXPECT_EQ(sim.Image(), ModelImage()); }

TEST_F(SimAgainstModel, RandomEditsLeaveEqualImages) {
  // A fixed seed makes the 3000 steps repeat exactly, so a failing step number names the same edit
  // on every run.
  std::mt19937 rng(20240613);
  // Returns a uniform value in 0..n-1.
  const auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const int inputs = model::kInputCount;
  const int channels = model::kChannelCount;
  for (int step = 0; step < 3000; ++step) {
    const int ch = below(channels);
    const bool input = ch < inputs;
    // Link masks and copies stay on the channel's own side, so they are bounded by that side's
    // channel count.
    const int sideSize = input ? inputs : model::kOutputCount;
    switch (below(14)) {
      case 0:
        // Inputs take bands 0–4 and outputs 0–6; the simulator rejects band 5 on an input and 7 on
        // an output.
        unit.SetPeqBand(ch, below(input ? 5 : 7),
                        PeqBand{static_cast<uint16_t>(below(241)), static_cast<uint16_t>(below(301)),
                                static_cast<uint8_t>(below(101)), static_cast<uint8_t>(below(7))},
                        static_cast<uint8_t>(below(2)));
        break;
      case 1:
        unit.SetHighPass(ch, CrossoverParams{static_cast<uint16_t>(below(301)), 77,
                                             static_cast<uint8_t>(below(21)), 3});
        break;
      case 2:
        unit.SetLowPass(ch, CrossoverParams{55, static_cast<uint16_t>(below(301)), 4,
                                            static_cast<uint8_t>(below(21))});
        break;
      case 3:
        if (input) {
          unit.SetGate(ch, GateParams{static_cast<uint16_t>(below(999)),
                                      static_cast<uint16_t>(below(3000)),
                                      static_cast<uint16_t>(below(999)),
                                      static_cast<uint16_t>(below(181))});
        } else {
          unit.SetComp(ch, CompParams{static_cast<uint8_t>(below(16)), static_cast<uint8_t>(below(13)),
                                      static_cast<uint16_t>(below(999)),
                                      static_cast<uint16_t>(below(3000)),
                                      static_cast<uint16_t>(below(221))});
        }
        break;
      case 4:
        unit.SetGain(ch, static_cast<uint16_t>(below(401)));
        break;
      case 5:
        // Input delays go up to 65280, output delays up to 32640.
        unit.SetDelay(ch, static_cast<uint16_t>(below(input ? 65281 : 32641)));
        break;
      case 6:
        unit.SetPolarity(ch, static_cast<uint8_t>(below(2)));
        break;
      case 7:
        unit.SetMute(ch, static_cast<uint8_t>(below(2)));
        break;
      case 8:
        // Only outputs have a matrix, with one bit per input.
        if (!input) unit.SetMatrix(ch, static_cast<uint16_t>(below(1 << inputs)));
        break;
      case 9:
        unit.SetLinkMask(ch, static_cast<uint16_t>(below(1 << sideSize)));
        break;
      case 10: {
        std::string name(8, '\0');
        for (char& c : name) c = static_cast<char>('A' + below(26));
        // A name of 1 to 8 random capital letters.
        unit.SetChannelName(ch, name.substr(0, 1 + below(8)));
        break;
      }
      case 11: {
        // The EQ-bypass setter only stores; the window sends the command.
        const bool on = below(2) == 1;
        // As the EQ window does it: the channel's own bit and its group's.
        const int bit = input ? ch : ch - inputs;
        // The channel's own bit is added because a channel's link group need not contain it.
        const auto members = static_cast<uint16_t>(unit.GetLinkGroup(ch) | (1u << bit));
        uint16_t mask = unit.GetEqBypassMask(ch);
        mask = on ? static_cast<uint16_t>(mask | members) : static_cast<uint16_t>(mask & ~members);
        unit.SetEqBypassMask(ch, mask);
        // The simulator gets the bare command and applies its own group rule, so equal images here
        // check the model's mask arithmetic against it.
        Send(CM_MCS_CMD(kId, CMD_EQ_BYPASS, static_cast<uint8_t>(ch), on ? 1 : 0));
        break;
      }
      case 12: {
        const auto source = static_cast<uint8_t>(below(4));
        const auto freq = static_cast<uint8_t>(below(31));
        unit.SetTestSource(source);
        unit.SetTestFreq(freq);
        Send(CM_MCS_WORK_MODE(kId, source, freq));
        break;
      }
      case 13: {
        // A channel copy: offline the editor copies into the destination's
        // group itself; online the processor does it.
        const int first = input ? 0 : inputs;
        const int src = first + below(sideSize);
        const int dst = first + below(sideSize);
        // Copying a channel onto itself is skipped and nothing is sent.
        if (src == dst) break;
        const uint16_t group = unit.GetLinkGroup(dst);
        // Bit k of the group stands for channel first + k on this side.
        for (int k = 0; k < sideSize; ++k) {
          if (group & (1u << k)) unit.CopyChannel(src, first + k);
        }
        Send(CM_MCS_CMD(kId, CMD_COPY_CHANNEL, static_cast<uint8_t>(src), static_cast<uint8_t>(dst)));
        break;
      }
    }
    const Bytes simImage = sim.Image();
    const Bytes modelImage = ModelImage();
    // Whole images are compared first; only on a difference does the loop look for the first
    // differing byte, where ASSERT stops the test with its byte and step.
    if (simImage != modelImage) {
      for (size_t i = 0; i < simImage.size(); ++i) {
        ASSERT_EQ(simImage[i], modelImage[i]) << "image byte " << i << " after step " << step;
      }
    }
  }
  // Setters that stored without sending would keep the images trivially equal; this count catches
  // that.
  EXPECT_GT(host.sent, 2000);
  EXPECT_EQ(host.unanswered, 0);
}

TEST_F(SimAgainstModel, PageReadsRebuildTheSimulatorsImages) {
  unit.SetGain(0, 123);
  unit.SetChannelName(model::kChannelCount - 1, "LastOne!");
  Send(CM_MCS_CMD(kId, CMD_EQ_BYPASS, static_cast<uint8_t>(model::kChannelCount - 1), 1));
  // Fills stored slots 1 and 2, so slot 2 is a used slot when its pages are read.
  sim.FillPresets(2);

  // A second host and unit read the pages, so the image they rebuild comes only from the page
  // replies and not from the edits above.
  SimHost quiet(sim);
  LUnitControl reader(quiet);
  bool complete = false;
  for (int p = 0; p <= model::kStateLastPage; ++p) {
    // .at(0) throws when the simulator gives no reply, which fails the test.
    const Bytes reply =
        sim.HandleFrame(LCmd::Encode(CM_MCS_CMD(kId, CMD_READ_PROGRAM_PAGE, static_cast<uint8_t>(p)), 1))
            .at(0);
    // ReceiveStatePage reports whether the image is complete; only its value after the last page
    // is checked.
    complete = reader.ReceiveStatePage(LCmd(reply).GetPayload());
  }
  EXPECT_TRUE(complete);
  const auto& read = reader.GetImage().Data();
  EXPECT_EQ(Bytes(read.begin(), read.end()), sim.Image());

  // Preset pages read the selected slot, so slot 2 is selected first.
  sim.HandleFrame(LCmd::Encode(CM_MCS_CMD(kId, CMD_SELECT_PRESET, 2), 1));
  for (int p = 0; p <= model::kPresetLastPage; ++p) {
    const Bytes reply =
        sim.HandleFrame(LCmd::Encode(CM_MCS_CMD(kId, CMD_READ_PRESET_PAGE, static_cast<uint8_t>(p)), 1))
            .at(0);
    complete = reader.ReceivePresetPage(2, LCmd(reply).GetPayload());
  }
  EXPECT_TRUE(complete);
  // Slot 2's image sits at index 1 of the stored presets.
  const auto& stored = reader.GetStoredPresets()[1].image.Data();
  const Bytes expected = sim.Preset(2);
  const size_t presetPart = sim.Model().PresetPartSize();
  // Only the preset part is compared, as preset pages end there.
  EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + presetPart, expected.begin()));
}

// The editor's table of reply codes against the simulated processor, written
// apart: every request the table knows is answered with the code it gives,
// and the two that the processor leaves unanswered get no reply.
TEST(ReplyTableAgainstSim, EveryRequestIsAnsweredWithTheCodeTheTableGives) {
  // Every one-byte code is tried; those without a reply code are skipped except the two the
  // processor must leave unanswered.
  for (int code = 0; code < 256; ++code) {
    if (!ReplyCodeOf(static_cast<CommandCode>(code)) && code != CMD_DISCONNECT &&
        code != CMD_MCU_RESET)
      continue;  // not a request the editor sends
    SCOPED_TRACE(code);
    // A fresh simulator for each code keeps one request's effect from reaching the next.
    SimulatedProcessor sim{*SimModel::FromName(model::kBuildName)};
    // Slot, page, channel and kind 0, long enough for every request.
    const std::vector<Bytes> replies =
        sim.HandleFrame(MakeFrame(0, kId, static_cast<uint8_t>(code), Bytes(60, 0)));
    const std::optional<CommandCode> expected = ReplyCodeOf(static_cast<CommandCode>(code));
    if (!expected) {
      EXPECT_TRUE(replies.empty());
      continue;
    }
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(LCmd(replies[0]).GetCode(), *expected);
  }
}

}  // namespace

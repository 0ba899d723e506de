// Storing and recalling presets on a connected processor.
#include <QLabel>

#include "app/ack_state_machine.h"
#include "app/block_diagram.h"
#include "app/main_panel.h"
#include "device/command_codes.h"
#include "device/preset_image.h"
#include "editor_rig.h"

namespace {

// Every test here connects over a pseudo-terminal: discovery is listened for, and the only serial
// port to try is the simulator's.
class Presets : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(processor.Start());
    // The simulator starts with stored presets; the recall test below relies on Preset(2) being
    // one of them.
    processor.sim.FillPresets(2);
    ASSERT_TRUE(rig.ListenForDiscovery());
    rig.serialPorts = {processor.server.SlavePath()};
  }
  void Connect() {
    rig.Start();
    ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
    // Requests of the initial read are cleared, so TransferCodes holds only what the store or
    // recall sent.
    processor.sim.ClearRequests();
  }
  // The requests after the last level poll was filtered out.
  std::vector<uint8_t> TransferCodes() const {
    std::vector<uint8_t> codes;
    for (uint8_t code : RequestCodes(processor.sim))
      if (code != CMD_GET_LEVELS) codes.push_back(code);
    return codes;
  }

  SimOverPty processor;
  EditorRig rig;
};

TEST_F(Presets, StoreIntoSlotSixShowsU07AndTheProcessorHoldsIt) {
  Connect();
  // Slot 6 is shown as U07, one past the zero-based slot. The name is padded to 14 characters:
  // "Live Show" is 9 characters plus 5 spaces.
  rig.main->StorePreset(6, "Live Show");
  EXPECT_EQ(rig.main->PresetNumberLabel()->text(), "Preset : U07");
  EXPECT_EQ(rig.main->PresetNameLabel()->text(), "Live Show     ");
  // Level polling stops while the transfer runs, so the progress status is the one set by the
  // store.
  EXPECT_FALSE(rig.main->IsLevelPolling());
  EXPECT_EQ(rig.dialogs->progress().status, "Store preset now , please wait...");
  ASSERT_TRUE(rig.WaitTransferDone());
  // The keep-alive is the last code of the sequence checked below; waiting for it makes that list
  // complete.
  ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_KEEP_ALIVE) >= 1; }, kLongWaitMs));

  EXPECT_EQ(TransferCodes(), (std::vector<uint8_t>{CMD_PRESETNAME, CMD_STORE_PRESET, CMD_KEEP_ALIVE}));
  const SimSnapshot snapshot = processor.sim.Snapshot();
  // Flag 255 marks slot 6 as holding a preset, and the current preset is reported one-based as 7.
  EXPECT_EQ(snapshot.presetFlags.at(6), 255);
  EXPECT_EQ(snapshot.currentPreset, 7);
  EXPECT_EQ(SimPresetNameText(snapshot.presets[6]), "Live Show     ");
  EXPECT_EQ(Program(snapshot.presets[6]), rig.ModelProgram());
  EXPECT_TRUE(rig.main->UnitControl().IsPresetPresent(6));
}

// A store leaves the processor's test signal playing: once the store is
// over, the indicator shows it again (the meters were emptied meanwhile).
TEST_F(Presets, TheTestSignalIndicatorComesBackAfterAStore) {
  PresetImage program = PresetImage::FromBytes(processor.sim.Image());
  program.SetWord(kImageLayout.TestSource(), 1);
  processor.sim.SetImage(Bytes(program.Data().begin(), program.Data().end()));
  Connect();
  const QLabel* indicator = rig.main->Panel().Diagram().TestSourceLabel();
  ASSERT_TRUE(indicator->isVisible());
  ASSERT_EQ(indicator->text(), "Pink Noise");

  rig.main->StorePreset(6, "Noise Check");
  EXPECT_FALSE(indicator->isVisible());
  ASSERT_TRUE(rig.WaitTransferDone());
  EXPECT_TRUE(indicator->isVisible());
  EXPECT_EQ(indicator->text(), "Pink Noise");
  EXPECT_EQ(PresetImage::FromBytes(processor.sim.Image()).Word(kImageLayout.TestSource()), 1);
}

TEST_F(Presets, RecallOfTheFactoryPresetReadsEverythingAgain) {
  // The processor starts on preset 2 with its program equal to that preset, which differs from the
  // factory image, so the recall of slot 0 shows a real change.
  processor.sim.SetCurrentPreset(2);
  processor.sim.SetImage(processor.sim.Preset(2));
  Connect();
  ASSERT_NE(rig.ModelProgram(), Program(SimFactoryImage(ThisModel())));
  rig.main->RecallPreset(0);
  EXPECT_EQ(rig.dialogs->progress().status, "Load preset now , please wait...");
  ASSERT_TRUE(rig.WaitTransferDone());

  const std::vector<uint8_t> codes = TransferCodes();
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes.front(), CMD_RECALL_PRESET);
  // The state read covers pages 0 through kStateLastPage, one CMD_READ_PROGRAM_PAGE each.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CMD_READ_PROGRAM_PAGE), model::kStateLastPage + 1);
  EXPECT_EQ(processor.sim.Snapshot().currentPreset, 0);
  EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  EXPECT_EQ(rig.ModelProgram(), Program(SimFactoryImage(ThisModel())));
  EXPECT_EQ(rig.main->PresetNumberLabel()->text(), "Preset : F00");
}

TEST_F(Presets, AStoreTriedOfflineDoesNotFireOnTheNextConnection) {
  // Start is called without waiting for the link, so the store and the recall are asked for while
  // still offline.
  rig.Start();
  rig.main->StorePreset(6, "Lost");
  rig.main->RecallPreset(3);
  // Both requests are dropped at once: no acknowledgement is awaited and the current preset stays
  // 0.
  EXPECT_EQ(rig.main->GetAckState(), ack::Idle);
  EXPECT_EQ(rig.main->GetCurrentPreset(), 0);
  ASSERT_TRUE(rig.WaitOnline());
  // The keep-alive after the read has been acknowledged: no store followed.
  ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_KEEP_ALIVE) >= 1; }, kLongWaitMs));
  serveEvents(200);
  EXPECT_EQ(CountCode(processor.sim, CMD_STORE_PRESET), 0u);
  EXPECT_EQ(CountCode(processor.sim, CMD_RECALL_PRESET), 0u);
  // The processor's slot 6 stays empty, so the offline store was neither queued nor replayed.
  EXPECT_EQ(processor.sim.PresetFlags().at(6), 0);
}

}  // namespace

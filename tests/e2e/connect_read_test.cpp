// Connecting over each kind of link and reading the whole processor.
#include <QLabel>
#include <QListWidget>

#include "app/main_panel.h"
#include "controls/bitmap_button.h"
#include "controls/level_bar.h"
#include "app/channel_strips.h"
#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/dialogs/fm_hid_data.h"
#include "device/command_codes.h"
#include "editor_rig.h"

namespace {

constexpr int kPrograms = model::kStateLastPage + 1;

// A processor whose program and stored presets differ from the factory
// image, so a read that left anything out shows.
void PrepareProcessor(SimulatedProcessor& sim) {
  sim.FillPresets(4);
  sim.SetCurrentPreset(3);
  sim.SetImage(sim.Preset(3));
}

// What the state read sends after the preset flags: the current preset, 30
// names, every program page, then one keep-alive.
void ExpectWholeRead(const SimulatedProcessor& sim) {
  const std::vector<SimRequest> requests = sim.Requests();
  std::vector<int> names;
  std::vector<int> pages;
  for (const SimRequest& r : requests) {
    if (r.code == CMD_GET_PRESET_NAME) names.push_back(r.payload.at(0));
    if (r.code == CMD_READ_PROGRAM_PAGE) pages.push_back(r.payload.at(0));
  }
  std::vector<int> allNames(30), allPages(kPrograms);
  for (int i = 0; i < 30; ++i) allNames[i] = i;
  for (int i = 0; i < kPrograms; ++i) allPages[i] = i;
  EXPECT_EQ(names, allNames);
  EXPECT_EQ(pages, allPages);
  EXPECT_EQ(CountCode(sim, CMD_GET_CURRENT_PRESET), 1u);
  EXPECT_EQ(CountCode(sim, CMD_GET_PRESET_FLAGS), 1u);
}

void ExpectOnlineDisplay(EditorRig& rig, const SimulatedProcessor& sim, const QString& port) {
  EXPECT_EQ(rig.ModelProgram(), Program(sim.Image()));
  EXPECT_EQ(rig.main->GetCurrentPreset(), 3);
  EXPECT_EQ(rig.main->PresetNumberLabel()->text(), "Preset : U03");
  EXPECT_EQ(rig.main->LinkPortLabel()->text(), "Connected Port => " + port);
  EXPECT_EQ(rig.main->MenuLinkButton()->text(), "Online");
  EXPECT_TRUE(rig.main->MenuLinkButton()->isDown());
  EXPECT_FALSE(rig.main->ConnectDialog().isVisible());
  // The stored presets' names reached the preset lists.
  const auto snapshot = sim.Snapshot();
  EXPECT_EQ(rig.main->Edits().recallList()->Name(3), SimPresetNameText(snapshot.presets[2]));
}

TEST(ConnectAndRead, OverTcpReadsEverythingAndPollsLevels) {
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  PrepareProcessor(processor.sim);
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.Start(processor.server.Port());

  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::Network);
  ExpectWholeRead(processor.sim);
  ExpectOnlineDisplay(rig, processor.sim, "IP : 127.0.0.1");

  // Level polling: a level the processor reports reaches the strip's meter.
  processor.sim.SetChannelLevel(0, 0x80, 0x00, 0x00);  // about -24 dB
  ASSERT_TRUE(waitUntil([&] { return rig.main->Panel().Strips().Strip(0).level->position() == 87; },
                        kLongWaitMs));

  // The traffic log takes the link's lines only while it is shown.
  QListWidget* log = rig.main->TrafficLog().list();
  const int before = log->count();
  serveEvents(400);
  EXPECT_EQ(log->count(), before);
  rig.main->TrafficLog().show();
  ASSERT_TRUE(waitUntil([&] { return log->count() >= before + 4; }, kLongWaitMs));
  bool write = false, read = false;
  for (int i = before; i < log->count(); ++i) {
    const QString line = log->item(i)->text();
    write |= line.startsWith("NET W 10 02 00 01 ");
    read |= line.startsWith("NET R 10 02 01 ");
  }
  EXPECT_TRUE(write && read);
  EXPECT_EQ(log->currentRow(), log->count() - 1);
  rig.main->TrafficLog().hide();

  // Idle link: with polling stopped the transport keeps the link alive.
  rig.main->StopLevelPolling();
  const std::size_t keepAlives = CountCode(processor.sim, CMD_KEEP_ALIVE);
  EXPECT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_KEEP_ALIVE) > keepAlives; },
                        kLongWaitMs));
}

TEST(ConnectAndRead, OverSerialReadsEverything) {
  SimOverPty processor;
  ASSERT_TRUE(processor.Start());
  PrepareProcessor(processor.sim);
  EditorRig rig;
  ASSERT_TRUE(rig.StartOnSerial(processor));

  ASSERT_TRUE(rig.WaitOnline());
  EXPECT_EQ(rig.main->ActiveLinkKind(), TfmMain::LinkKind::Serial);
  ExpectWholeRead(processor.sim);
  ExpectOnlineDisplay(rig, processor.sim, QString::fromStdString(processor.server.SlavePath()));
  EXPECT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_GET_LEVELS) >= 2; }, kLongWaitMs));
}

}  // namespace

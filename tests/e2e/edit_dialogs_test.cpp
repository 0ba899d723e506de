// The preset, channel-name, link and copy dialogs used as a user would, from
// the main window's buttons, menu and name blocks, against a simulated
// processor over TCP: what they do reaches the processor, and the read that
// follows leaves the editor and the processor holding the same program.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "app/block_diagram.h"
#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_ch_name_list.h"
#include "app/dialogs/fm_channel_name.h"
#include "app/dialogs/fm_copy.h"
#include "app/dialogs/fm_link_sel.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/dialogs/fm_store_name.h"
#include "app/main_menu.h"
#include "app/main_panel.h"
#include "editor_rig.h"
#include "tests/sim/sim_image.h"

namespace {

constexpr int kIn = model::kInputCount;
constexpr int Out(int n) { return kIn + n - 1; }
constexpr int kPages = model::kStateLastPage + 1;

// A program apart from the factory one, with outputs whose settings differ
// where a copy or a link carries them.
Bytes DistinctProgram(const SimModel& m) {
  Bytes image = SimFactoryImage(m);
  SimPutWord(image, m.Gain(0), 250);
  SimPutWord(image, m.Gain(Out(1)), 330);
  SimPutWord(image, m.Delay(Out(1)), 480);
  SimPutWord(image, m.Gain(Out(2)), 200);
  SimPutWord(image, m.Gain(Out(3)), 150);
  SimPutWord(image, m.Delay(Out(3)), 96);
  return image;
}

class EditDialogsOnline : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(processor.Start());
    processor.sim.SetImage(DistinctProgram(M()));
    ASSERT_TRUE(rig.StartOnTcp(processor));
    ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
    processor.sim.ClearRequests();
  }

  const SimModel& M() const { return processor.sim.Model(); }
  EditDialogs& Dialogs() const { return rig.main->Edits(); }
  void ClickCommandButton(const char* name) {
    auto* button = rig.main->CommandButtonBar()->findChild<BitmapButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // A click on a row of an open preset list; true once the name dialog is up.
  bool ClickRow(TfmPresetList& list, int row) {
    QTableWidget* table = list.table();
    table->scrollToItem(table->item(row, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(row, 1)).center());
    return waitUntil([&] { return Dialogs().storeName()->isVisible(); }, kLongWaitMs);
  }
  // Types over the selected text of `edit`, then Enter.
  static void TypeAndEnter(QLineEdit* edit, const char* text) {
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // The transfer the dialog started is over, and its closing keep-alive
  // answered (a level poll came after it).
  bool WaitSettled() {
    return rig.WaitTransferDone() &&
           waitUntil([&] { return CountCode(processor.sim, CMD_KEEP_ALIVE) >= 1; }, kLongWaitMs) &&
           waitUntil([&] { return Program(processor.sim.Image()) == rig.ModelProgram(); }, kLongWaitMs);
  }
  bool StoreThroughTheDialogs(int row, const char* name) {
    ClickCommandButton("rzbStore");
    if (!Dialogs().storeList()->isVisible() || !ClickRow(*Dialogs().storeList(), row)) return false;
    TypeAndEnter(Dialogs().storeName()->nameEdit(), name);
    return WaitSettled();
  }
  bool RecallThroughTheDialogs(int row) {
    processor.sim.ClearRequests();
    ClickCommandButton("rzbRecall");
    if (!Dialogs().recallList()->isVisible() || !ClickRow(*Dialogs().recallList(), row)) return false;
    QTest::mouseClick(Dialogs().storeName()->okButton(), Qt::LeftButton);
    return waitUntil([&] { return CountCode(processor.sim, CMD_READ_PROGRAM_PAGE) >= kPages; },
                     kLongWaitMs) &&
           WaitSettled();
  }

  SimOverTcp processor;
  EditorRig rig;
};

TEST_F(EditDialogsOnline, StoreIntoU07ThenRecallItThroughTheDialogs) {
  const Bytes before = rig.ModelProgram();
  ASSERT_TRUE(StoreThroughTheDialogs(6, "Live"));
  // The program under its new name.
  const Bytes stored = rig.ModelProgram();
  EXPECT_EQ(Bytes(stored.begin() + 14, stored.end()), Bytes(before.begin() + 14, before.end()));
  const SimSnapshot snapshot = processor.sim.Snapshot();
  EXPECT_EQ(SimPresetNameText(snapshot.presets[6]), "Live          ");
  EXPECT_EQ(Program(snapshot.presets[6]), stored);
  EXPECT_EQ(snapshot.presetFlags.at(6), 255);
  EXPECT_EQ(Dialogs().storeList()->Name(6), "Live          ");
  EXPECT_EQ(Dialogs().recallList()->Name(7), "Live          ");
  EXPECT_FALSE(Dialogs().storeList()->isVisible());
  EXPECT_EQ(rig.main->PresetNumberLabel()->text(), "Preset : U07");

  // F00 brings the factory program; U07 brings back what was stored.
  ASSERT_TRUE(RecallThroughTheDialogs(0));
  EXPECT_EQ(rig.ModelProgram(), Program(SimFactoryImage(M())));
  EXPECT_EQ(rig.main->PresetNumberLabel()->text(), "Preset : F00");
  ASSERT_TRUE(RecallThroughTheDialogs(7));
  EXPECT_EQ(processor.sim.Snapshot().currentPreset, 7);
  EXPECT_EQ(rig.ModelProgram(), stored);
  EXPECT_EQ(rig.main->PresetNumberLabel()->text(), "Preset : U07");
  EXPECT_EQ(rig.main->PresetNameLabel()->text(), "Live          ");
  // The read after the recall named the rows from the processor again.
  EXPECT_EQ(Dialogs().recallList()->Name(7), "Live          ");
}

// Out2 joins Out1's group: the processor copies Out1 onto Out2 and takes the
// masks; the read afterwards gives the editor the processor's program.
TEST_F(EditDialogsOnline, ALinkSetThroughTheDialogReachesTheProcessor) {
  ClickCommandButton("rzbLink");
  TfmLinkSel& link = *Dialogs().linkSel();
  ASSERT_TRUE(link.isVisible());
  QTest::mouseClick(link.button(Out(2), Out(1)), Qt::LeftButton);
  QTest::mouseClick(link.setButton(), Qt::LeftButton);
  EXPECT_FALSE(link.isVisible());
  ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_READ_PROGRAM_PAGE) >= kPages; },
                        kLongWaitMs));
  ASSERT_TRUE(WaitSettled());

  const Bytes image = processor.sim.Image();
  EXPECT_EQ(SimGetWord(image, M().LinkMask(Out(1))), 0x03);
  EXPECT_EQ(SimGetWord(image, M().LinkMask(Out(2))), 0);
  EXPECT_EQ(SimGetWord(image, M().Gain(Out(2))), 330);
  EXPECT_EQ(SimGetWord(image, M().Delay(Out(2))), 480);
  EXPECT_EQ(rig.ModelProgram(), Program(image));
  EXPECT_TRUE(link.button(Out(2), Out(1))->isDown());
  EXPECT_FALSE(link.button(Out(3), Out(2))->isEnabled());
}

TEST_F(EditDialogsOnline, ACopyThroughTheCopyDialogReachesTheProcessor) {
  ClickCommandButton("rzbCopy");
  TfmCopy& copy = *Dialogs().copy();
  ASSERT_TRUE(copy.isVisible());
  for (auto [list, text] : {std::pair{copy.outSource(), "Out3"}, std::pair{copy.outDestination(), "Out6"}}) {
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
  }
  QTest::mouseClick(copy.outCopyButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_READ_PROGRAM_PAGE) >= kPages; },
                        kLongWaitMs));
  ASSERT_TRUE(WaitSettled());
  EXPECT_TRUE(copy.isVisible());

  const std::vector<uint8_t> codes = RequestCodes(processor.sim);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), CMD_COPY_CHANNEL);
  EXPECT_EQ(processor.sim.Requests().front().payload, (Bytes{uint8_t(Out(3)), uint8_t(Out(6))}));
  const Bytes image = processor.sim.Image();
  EXPECT_EQ(SimGetWord(image, M().Gain(Out(6))), 150);
  EXPECT_EQ(SimGetWord(image, M().Delay(Out(6))), 96);
  EXPECT_EQ(rig.ModelProgram(), Program(image));
  QTest::mouseClick(copy.exitButton(), Qt::LeftButton);
  EXPECT_FALSE(copy.isVisible());
}

TEST_F(EditDialogsOnline, AChannelRenamedThroughItsBlockReachesTheProcessorAndShowsOnTheBlock) {
  QLabel* block = rig.main->Panel().Diagram().NameBlock(1);
  QTest::mouseClick(block, Qt::LeftButton);
  TfmChannelName& dialog = *Dialogs().channelName();
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.nameEdit()->text(), "InB");
  TypeAndEnter(dialog.nameEdit(), "Kick");
  EXPECT_FALSE(dialog.isVisible());
  ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_CHANNEL_NAME) >= 1; }, kLongWaitMs));
  ASSERT_TRUE(waitUntil([&] { return Program(processor.sim.Image()) == rig.ModelProgram(); }, kLongWaitMs));
  const Bytes image = processor.sim.Image();
  EXPECT_EQ(Bytes(image.begin() + M().Name(1), image.begin() + M().Name(1) + 8),
            (Bytes{'K', 'i', 'c', 'k', 0, 0, 0, 0}));
  EXPECT_EQ(block->text(), "Kick");
}

TEST_F(EditDialogsOnline, TheNameListFromTheSettingMenuSendsTheEditedNames) {
  rig.main->Menu().Item("ChNameList")->trigger();
  TfmChNameList& list = *Dialogs().channelNameList();
  ASSERT_TRUE(list.isVisible());
  QLineEdit* edit = list.nameEdit(Out(2));
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "Sub");
  QTest::mouseClick(list.setButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return Program(processor.sim.Image()) == rig.ModelProgram(); }, kLongWaitMs));
  serveEvents(100);
  EXPECT_EQ(CountCode(processor.sim, CMD_CHANNEL_NAME), 1u);
  EXPECT_EQ(rig.main->Panel().Diagram().NameBlock(Out(2))->text(), "Sub");
}

}  // namespace

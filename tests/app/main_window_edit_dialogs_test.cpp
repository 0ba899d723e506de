// The preset, channel-name, link and copy dialogs in the main window, with no
// processor: every button, menu item and name block opens its dialog, an
// offline store is refused through the information window, and a refresh
// shows the model's link groups in the link dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/ack_state_machine.h"
#include "app/block_diagram.h"
#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_ch_name_list.h"
#include "app/dialogs/fm_channel_name.h"
#include "app/dialogs/fm_copy.h"
#include "app/dialogs/fm_link_sel.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/dialogs/fm_store_name.h"
#include "app/fm_main.h"
#include "app/main_menu.h"
#include "app/main_panel.h"
#include "controls/bitmap_button.h"
#include "qt_test_app.h"
#include "scripted_main_window.h"

namespace {
// Channels are indexed inputs first, then outputs, so the last index is the highest output; the
// name-block test below expects its label to read "Out" followed by model::kOutputCount.
constexpr int kLastOut = model::kChannelCount - 1;

// Builds a full main window on the loopback configuration with scripted dialogs, so any message,
// information or progress window is recorded rather than shown.
class MainWindowEditDialogs : public ::testing::Test {
 public:
  MainWindowEditDialogs() {
    testApp();
    MainWindowConfig config = LoopbackConfig();
    // The dialogs are scripted into the configuration before it is moved into the window; after
    // the move the configuration is no longer used.
    UseScriptedDialogs(config, scripted);
    main = std::make_unique<TfmMain>(std::move(config));
    // Shown so that mouse clicks reach its buttons and its window handle exists for the
    // transient-parent check.
    main->show();
  }
  EditDialogs& Dialogs() const { return main->Edits(); }
  // The button is looked up by object name among the command bar's children, so each name passed
  // here must match a button's object name.
  void ClickButton(const char* name) {
    QTest::mouseClick(main->CommandButtonBar()->findChild<BitmapButton*>(name), Qt::LeftButton);
  }

  // Declared before main, so it is constructed first and destroyed last, outliving the window that
  // was configured with it.
  ScriptedParts scripted;
  std::unique_ptr<TfmMain> main;
};

// One way into a dialog: a label for the trace, the action that opens it, and a getter for the
// dialog that action is expected to open.
struct Entry {
  const char* name;
  std::function<void(MainWindowEditDialogs&)> use;
  std::function<QDialog*(EditDialogs&)> opens;
};

TEST_F(MainWindowEditDialogs, EveryEntryOpensItsDialog) {
  const Entry entries[] = {
      {"Store button", [](auto& t) { t.ClickButton("rzbStore"); },
       [](EditDialogs& d) -> QDialog* { return d.storeList(); }},
      {"Recall button", [](auto& t) { t.ClickButton("rzbRecall"); },
       [](EditDialogs& d) -> QDialog* { return d.recallList(); }},
      {"Link button", [](auto& t) { t.ClickButton("rzbLink"); },
       [](EditDialogs& d) -> QDialog* { return d.linkSel(); }},
      {"Copy button", [](auto& t) { t.ClickButton("rzbCopy"); },
       [](EditDialogs& d) -> QDialog* { return d.copy(); }},
      {"Link menu item", [](auto& t) { t.main->Menu().Item("Link")->trigger(); },
       [](EditDialogs& d) -> QDialog* { return d.linkSel(); }},
      {"Copy menu item", [](auto& t) { t.main->Menu().Item("Copy")->trigger(); },
       [](EditDialogs& d) -> QDialog* { return d.copy(); }},
      {"Setting > Channel Name List", [](auto& t) { t.main->Menu().Item("ChNameList")->trigger(); },
       [](EditDialogs& d) -> QDialog* { return d.channelNameList(); }},
      {"name block of InA",
       [](auto& t) { QTest::mouseClick(t.main->Panel().Diagram().NameBlock(0), Qt::LeftButton); },
       [](EditDialogs& d) -> QDialog* { return d.channelName(); }},
      {"name block of the last output",
       [](auto& t) { QTest::mouseClick(t.main->Panel().Diagram().NameBlock(kLastOut), Qt::LeftButton); },
       [](EditDialogs& d) -> QDialog* { return d.channelName(); }},
  };
  // Each entry is used on the same window in turn, so every dialog has to be closed again before
  // the next entry runs.
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    entry.use(*this);
    QDialog* dialog = entry.opens(Dialogs());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    // Kept above the main window by the window manager.
    EXPECT_EQ(dialog->windowHandle()->transientParent(), main->windowHandle());
    // Rejecting closes the dialog, so a later entry that opens the same dialog proves that its own
    // action showed it.
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
  }
}

// With six outputs, for example, the dialog would show channel index kLastOut, the label "Out6 :"
// and the default name "Out6".
TEST_F(MainWindowEditDialogs, ANameBlockOpensTheNameDialogForItsChannelAndName) {
  QTest::mouseClick(main->Panel().Diagram().NameBlock(kLastOut), Qt::LeftButton);
  TfmChannelName& dialog = *Dialogs().channelName();
  EXPECT_EQ(dialog.channel(), kLastOut);
  EXPECT_EQ(dialog.channelLabel()->text(), QStringLiteral("Out%1 :").arg(model::kOutputCount));
  EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("Out%1").arg(model::kOutputCount));
  dialog.reject();
}

// Row 6 of the store table is slot 6, which the recall list numbers 7, so each list is checked at
// its own index for the default name.
TEST_F(MainWindowEditDialogs, AStoreWhileOfflineIsRefusedAndNoListIsRenamed) {
  ClickButton("rzbStore");
  TfmPresetList& list = *Dialogs().storeList();
  QTableWidget* table = list.table();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(6, 1)).center());
  // Polled for up to 2000 ms rather than checked at once, so the test does not require the name
  // dialog to be visible the moment the click returns.
  ASSERT_TRUE(waitUntil([&] { return Dialogs().storeName()->isVisible(); }, 2000));
  QTest::keyClicks(Dialogs().storeName()->nameEdit(), "Live");
  QTest::keyClick(Dialogs().storeName()->nameEdit(), Qt::Key_Return);

  EXPECT_EQ(scripted.dialogs->texts(ScriptedDialogService::Kind::Information),
            QStringList{"You Must Connect First !!"});
  EXPECT_EQ(scripted.dialogs->count(ScriptedDialogService::Kind::Progress), 0);
  EXPECT_FALSE(list.isVisible());
  EXPECT_EQ(list.Name(6), LUnitControl::kDefaultPresetName);
  EXPECT_EQ(Dialogs().recallList()->Name(7), LUnitControl::kDefaultPresetName);
  EXPECT_EQ(main->GetAckState(), ack::Idle);
  EXPECT_EQ(main->GetCurrentPreset(), 0);
}

// The masks are set between SetUiSync(true) and SetUiSync(false), and only the later RefreshAll is
// expected to carry them into the link dialog.
TEST_F(MainWindowEditDialogs, ARefreshShowsTheModelsLinkGroupsInTheLinkDialog) {
  LUnitControl& model = main->UnitControl();
  main->SetUiSync(true);
  // The mask is relative to the first output: with 4 inputs and 8 outputs, kLastOut is 11, the
  // channel is 9, its output index is 5, and 0x07 << 5 = 0xE0 links output indexes 5, 6 and 7.
  model.SetLinkMask(kLastOut - 2, static_cast<uint16_t>(0x07 << (kLastOut - 2 - model::kInputCount)));
  model.SetLinkMask(kLastOut - 1, 0);
  model.SetLinkMask(kLastOut, 0);
  main->SetUiSync(false);
  main->RefreshAll();
  const TfmLinkSel& link = *Dialogs().linkSel();
  // Both later members show as pressed under the group's first channel, as does that channel's own
  // diagonal button, while the pair of the two later members is disabled.
  EXPECT_TRUE(link.button(kLastOut - 1, kLastOut - 2)->isDown());
  EXPECT_TRUE(link.button(kLastOut, kLastOut - 2)->isDown());
  EXPECT_FALSE(link.button(kLastOut, kLastOut - 1)->isEnabled());
  EXPECT_TRUE(link.button(kLastOut - 2, kLastOut - 2)->isDown());
}

}  // namespace

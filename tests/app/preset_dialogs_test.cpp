// The store and recall lists with their name dialog, driven by mouse and
// keys over a stand-in main window: which transfer a row and a typed name
// lead to, what both lists show afterwards, and the refused offline store.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <string>
#include <vector>

#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/dialogs/fm_store_name.h"
#include "fake_main_window_services.h"
#include "qt_test_app.h"

namespace {

// Every row holds this 14-character name until something is stored into it.
const std::string kDefault = "Default Preset";

// The main window as the preset dialogs see it; every call it takes is
// logged as text.
struct PresetHost : PresetTransferHost, ChannelNameHost, LinkDialogHost {
  bool connected = true;
  std::vector<std::string> calls;
  bool isConnected() const override { return connected; }
  // The name is logged in brackets so the blanks that pad it to 14 stay visible.
  void storePreset(int slot, std::string_view name) override {
    calls.push_back("store " + std::to_string(slot) + " [" + std::string(name) + "]");
  }
  void recallPreset(int number) override { calls.push_back("recall " + std::to_string(number)); }
  void showInformation(const QString& text) override { calls.push_back("info " + text.toStdString()); }
  // The channel-name and link members do nothing; these tests only drive the preset path.
  std::string_view channelName(int) const override { return {}; }
  void setChannelName(int, std::string_view) override {}
  uint16_t linkMask(int) const override { return 0; }
  void setLinkMask(int, uint16_t) override {}
  void copyChannel(int, int) override {}
  void copyOntoJoiningChannel(int, int) override {}
  void reloadAfterLink() override {}
};

class PresetDialogs : public ::testing::Test {
 protected:
  // The accessors below dereference the dialogs' pointers, so every dialog is made before any test
  // step.
  PresetDialogs() { dialogs.CreateAll(); }
  TfmPresetList& List(bool recall) const {
    return recall ? static_cast<TfmPresetList&>(*dialogs.recallList())
                  : static_cast<TfmPresetList&>(*dialogs.storeList());
  }
  TfmStoreName& NameDialog() const { return *dialogs.storeName(); }

  // Opens the list as its button does and clicks row `row`; true once the
  // name dialog is up.
  bool ChooseRow(bool recall, int row) {
    if (recall)
      dialogs.OpenRecallList();
    else
      dialogs.OpenStoreList();
    return ClickRow(List(recall), row);
  }
  bool ClickRow(TfmPresetList& list, int row) {
    QTableWidget* table = list.table();
    // Scrolling first gives rows low in the list, such as 29 or 30, a visible rect for the click
    // to land in.
    table->scrollToItem(table->item(row, 1));
    const QRect cell = table->visualItemRect(table->item(row, 1));
    // Clicks the centre of the row's name column.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // The name dialog may appear only after events are processed; after 2000 ms this returns
    // false, so callers assert instead of working with a hidden dialog.
    return waitUntil([&] { return NameDialog().isVisible(); }, 2000);
  }
  // Replaces the edit's text as typing over the selection would.
  void Type(const QString& text) {
    QLineEdit* edit = NameDialog().nameEdit();
    // Selecting everything first makes the insert replace the whole name; an empty text leaves the
    // edit empty.
    edit->selectAll();
    edit->insert(text);
  }

  // Members are built in declaration order, so the application exists before the dialogs make
  // their widgets.
  QApplication& app = testApp();  // before any widget
  FakeMainWindowServices services;
  PresetHost host;
  // The one host serves all three host interfaces.
  EditDialogs dialogs{services, host, host, host};
};

struct PresetCase {
  const char* name;
  bool recall;        // recall list, else store list
  int row;            // 0-based row of the list
  bool connected;
  const char* typed;  // typed over the name (null: nothing typed)
  bool enter;         // Enter in the edit, else a click on OK
  const char* title;
  bool editable;
  // The only entry host.calls must hold afterwards.
  std::string call;
  // Checked for store cases only; recall cases leave it empty.
  std::string storedName;  // both lists' row of the preset afterwards
};

class PresetFlow : public PresetDialogs, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetFlow, ARowAndANameLeadToOneTransfer) {
  const PresetCase& c = GetParam();
  host.connected = c.connected;
  ASSERT_TRUE(ChooseRow(c.recall, c.row));
  EXPECT_EQ(NameDialog().titleLabel()->text(), c.title);
  // The name dialog is a transient of the list it was opened from.
  EXPECT_EQ(NameDialog().windowHandle()->transientParent(), List(c.recall).windowHandle());
  EXPECT_EQ(NameDialog().nameEdit()->isEnabled(), c.editable);
  // The 14-character default fills the edit whole, with no blanks cut.
  EXPECT_EQ(NameDialog().nameEdit()->text(), "Default Preset");
  if (c.typed) Type(QString::fromUtf8(c.typed));
  if (c.enter)
    QTest::keyClick(NameDialog().nameEdit(), Qt::Key_Return);
  else
    QTest::mouseClick(NameDialog().okButton(), Qt::LeftButton);

  // Exactly one call: an offline store logs only the information text, while an offline recall
  // still reaches recallPreset.
  EXPECT_EQ(host.calls, std::vector<std::string>{c.call});
  EXPECT_FALSE(NameDialog().isVisible());
  EXPECT_FALSE(List(c.recall).isVisible());
  if (!c.recall) {
    EXPECT_EQ(dialogs.storeList()->Name(c.row), c.storedName);
    // Recall rows are one further down than store rows, as recall row 0 is F00: store row 6 (U07)
    // is recall row 7.
    EXPECT_EQ(dialogs.recallList()->Name(c.row + 1), c.storedName);
  }
  // No other row moved.
  for (int row = 0; row < TfmPresetList::kStoreRows; ++row) {
    if (!c.recall && row == c.row) continue;
    EXPECT_EQ(dialogs.storeList()->Name(row), kDefault) << row;
  }
}

// Store row r is titled U(r+1) and recall row r is F00 for 0, else U(r); a stored name is padded
// with blanks or cut to 14, as "Live" plus ten blanks or "A very long pr", and each typed
// character, whatever its UTF-8 length, becomes one byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, PresetFlow,
    ::testing::Values(
        PresetCase{"StoreLiveIntoU07", false, 6, true, "Live", false, "U07 : ", true,
                   "store 6 [Live          ]", "Live          "},
        PresetCase{"EnterInTheEditStores", false, 6, true, "Live", true, "U07 : ", true,
                   "store 6 [Live          ]", "Live          "},
        PresetCase{"OfflineStoreIsRefusedAndNoListRenamed", false, 6, false, "Live", false, "U07 : ",
                   true, "info You Must Connect First !!", kDefault},
        PresetCase{"StoreIntoTheLastRowU30", false, 29, true, "End", false, "U30 : ", true,
                   "store 29 [End           ]", "End           "},
        PresetCase{"PunctuationIsStoredAsTyped", false, 0, true, "50% Mix #2!", false, "U01 : ", true,
                   "store 0 [50% Mix #2!   ]", "50% Mix #2!   "},
        PresetCase{"ALongNameIsCutTo14", false, 3, true, "A very long preset name", false, "U04 : ",
                   true, "store 3 [A very long pr]", "A very long pr"},
        PresetCase{"CharactersBeyondTheCodecTakeOneByteEach", false, 4, true, "B\xC3\xBChne \xE8\x88\x9E\xE5\x8F\xB0",
                   false, "U05 : ", true, "store 4 [B\xFChne ??      ]", "B\xFChne ??      "},
        PresetCase{"AnEmptyNameIsStoredAsBlanks", false, 5, true, "", false, "U06 : ", true,
                   "store 5 [              ]", "              "},
        PresetCase{"RecallF00ShowsTheNameReadOnly", true, 0, true, nullptr, false, "F00 : ", false,
                   "recall 0", ""},
        PresetCase{"RecallU30", true, 30, true, nullptr, false, "U30 : ", false, "recall 30", ""},
        PresetCase{"RecallOfflineSendsNothingThroughTheMainWindow", true, 7, false, nullptr, false,
                   "U07 : ", false, "recall 7", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresetDialogs, AStoredNameShowsWithoutItsBlanksAndOkPadsItBack) {
  // The edit shows the stored name without its padding and selected, so typing replaces it; OK
  // pads it back to 14.
  dialogs.SetStorePresetName(6, "Live          ");
  ASSERT_TRUE(ChooseRow(false, 6));
  EXPECT_EQ(NameDialog().nameEdit()->text(), "Live");
  EXPECT_EQ(NameDialog().nameEdit()->selectedText(), "Live");
  NameDialog().okButton()->click();
  EXPECT_EQ(host.calls, std::vector<std::string>{"store 6 [Live          ]"});
}

TEST_F(PresetDialogs, CancelInTheNameDialogKeepsTheListAndCancelInTheListTransfersNothing) {
  ASSERT_TRUE(ChooseRow(false, 2));
  Type("Never");
  // Cancel closes only the name dialog; the list stays open for another choice.
  NameDialog().cancelButton()->click();
  EXPECT_FALSE(NameDialog().isVisible());
  EXPECT_TRUE(dialogs.storeList()->isVisible());
  // The same row chosen again opens the name dialog again, unchanged.
  ASSERT_TRUE(ClickRow(*dialogs.storeList(), 2));
  // The name typed before Cancel is not kept.
  EXPECT_EQ(NameDialog().nameEdit()->text(), "Default Preset");
  // Escape closes the name dialog as Cancel does.
  QTest::keyClick(NameDialog().nameEdit(), Qt::Key_Escape);
  EXPECT_FALSE(NameDialog().isVisible());
  dialogs.storeList()->cancelButton()->click();
  EXPECT_FALSE(dialogs.storeList()->isVisible());
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(dialogs.storeList()->Name(2), kDefault);
}

// Recall mode puts the focus on OK, so Enter recalls; Enter on a focused
// Cancel closes the name dialog only. Neither runs twice.
TEST_F(PresetDialogs, EnterPressesTheFocusedButtonOnce) {
  ASSERT_TRUE(ChooseRow(true, 3));
  ASSERT_TRUE(NameDialog().okButton()->hasFocus());
  NameDialog().cancelButton()->setFocus();
  QTest::keyClick(NameDialog().cancelButton(), Qt::Key_Return);
  EXPECT_FALSE(NameDialog().isVisible());
  EXPECT_TRUE(dialogs.recallList()->isVisible());
  EXPECT_TRUE(host.calls.empty());

  ASSERT_TRUE(ClickRow(*dialogs.recallList(), 3));
  ASSERT_TRUE(NameDialog().okButton()->hasFocus());
  // Key_Enter here and Key_Return above both press the focused button.
  QTest::keyClick(NameDialog().okButton(), Qt::Key_Enter);
  EXPECT_EQ(host.calls, std::vector<std::string>{"recall 3"});
  EXPECT_FALSE(NameDialog().isVisible());
  EXPECT_FALSE(dialogs.recallList()->isVisible());
}

TEST_F(PresetDialogs, TheArrowKeysChooseARowAsAClickDoes) {
  dialogs.OpenRecallList();
  QTableWidget* table = dialogs.recallList()->table();
  table->setFocus();
  // With no current row, Down chooses row 0 (F00); after Cancel, a second Down moves to row 1,
  // U01.
  QTest::keyClick(table, Qt::Key_Down);
  ASSERT_TRUE(waitUntil([&] { return NameDialog().isVisible(); }, 2000));
  EXPECT_EQ(NameDialog().titleLabel()->text(), "F00 : ");
  NameDialog().cancelButton()->click();
  QTest::keyClick(table, Qt::Key_Down);
  ASSERT_TRUE(waitUntil([&] { return NameDialog().isVisible(); }, 2000));
  EXPECT_EQ(NameDialog().titleLabel()->text(), "U01 : ");
  EXPECT_EQ(NameDialog().presetIndex(), 1);
}

// The rows are an array of fixed names: a name of the wrong length or a row
// outside the list cannot move any other row.
TEST_F(PresetDialogs, ListRowsKeepFourteenByteNamesWhateverTheyAreGiven) {
  TfmPresetList& store = *dialogs.storeList();
  TfmPresetList& recall = *dialogs.recallList();
  // A longer name is cut to 14 bytes and a shorter one padded with blanks, in the row and in its
  // table cell.
  store.SetPresetName(4, "A name far longer than fourteen");
  store.SetPresetName(5, "Sub");
  // Rows outside the list (-1 and 30 for store, 31 for recall) are ignored.
  store.SetPresetName(-1, "Nowhere");
  store.SetPresetName(30, "Nowhere");
  recall.SetPresetName(31, "Nowhere");
  recall.SetPresetName(0, "Factory");
  EXPECT_EQ(store.Name(4), "A name far lon");
  EXPECT_EQ(store.Name(5), "Sub           ");
  EXPECT_EQ(store.table()->item(5, 1)->text(), "Sub           ");
  for (int row : {0, 3, 6, 29}) EXPECT_EQ(store.Name(row), kDefault) << row;
  EXPECT_EQ(store.table()->item(6, 0)->text(), "U07");
  EXPECT_EQ(recall.Name(0), "Factory       ");
  EXPECT_EQ(recall.table()->item(0, 0)->text(), "F00");
  EXPECT_EQ(recall.table()->item(30, 0)->text(), "U30");
  EXPECT_EQ(recall.Name(30), kDefault);
  // The store list has 30 rows, U01 to U30; the recall list adds F00 before them.
  EXPECT_EQ(store.rowCount(), 30);
  EXPECT_EQ(recall.rowCount(), 31);
}

// A stored name of 14 wide letters is read whole in both lists, not cut
// with an ellipsis.
TEST_F(PresetDialogs, TheWidestNameFitsItsColumn) {
  // A run of 'W' is used as a wide name.
  const std::string widest(14, 'W');
  dialogs.SetStorePresetName(3, widest);
  dialogs.SetRecallPresetName(4, widest);
  for (bool recall : {false, true}) {
    SCOPED_TRACE(recall ? "recall" : "store");
    recall ? dialogs.OpenRecallList() : dialogs.OpenStoreList();
    QTableWidget* table = List(recall).table();
    QTableWidgetItem* item = table->item(recall ? 4 : 3, 1);
    ASSERT_EQ(item->text().toStdString(), widest);
    // The focus frame margin plus one on each side: the cell must hold the text's advance plus
    // both margins or its text would be cut.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    EXPECT_GE(table->visualItemRect(item).width(),
              table->fontMetrics().horizontalAdvance(item->text()) + 2 * margin);
    EXPECT_LE(table->viewport()->width(), table->width());
    // The viewport fits inside the table and still holds both columns, so no scrolling hides part
    // of the name.
    EXPECT_GE(table->viewport()->width(), table->columnWidth(0) + table->columnWidth(1));
    // Closes this list before the next pass opens the other.
    List(recall).cancelButton()->click();
  }
}

TEST_F(PresetDialogs, CaptionsComeFromTheLanguageTable) {
  dialogs.OpenStoreList();
  TfmPresetList& store = *dialogs.storeList();
  EXPECT_EQ(store.windowTitle(), "Store Preset");
  EXPECT_EQ(store.heading()->text(), "Store Preset");
  EXPECT_EQ(store.cancelButton()->text(), "Cancel");
  EXPECT_EQ(store.table()->horizontalHeaderItem(0)->text(), "Number");
  // The header text keeps its leading blanks as the language table gives them.
  EXPECT_EQ(store.table()->horizontalHeaderItem(1)->text(), "    Name");
  store.cancelButton()->click();
  dialogs.OpenRecallList();
  EXPECT_EQ(dialogs.recallList()->heading()->text(), "Recall Preset");
  // The name dialog's captions are read after opening it from a recall row.
  ASSERT_TRUE(ClickRow(*dialogs.recallList(), 3));
  EXPECT_EQ(NameDialog().windowTitle(), "Name");
  EXPECT_EQ(NameDialog().okButton()->text(), "OK");
  EXPECT_EQ(NameDialog().cancelButton()->text(), "Cancel");
}

}  // namespace

// The main window's menu and command buttons: what is shown and hidden, the
// captions in both languages, where each command leads; and the order the
// program creates its windows in.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>

#include "app/fm_main.h"
#include "app/language_menu.h"
#include "app/main_menu.h"
#include "controls/bitmap_button.h"
#include "model_config.h"
#include "qt_test_app.h"
#include "scripted_main_window.h"

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

using Kind = ScriptedDialogService::Kind;

// A main window offline, with nothing scanned and nothing broadcast beyond
// loopback.
class MainMenuTest : public ::testing::Test {
 protected:
  // The scripted dialogs and file chooser are put into the config before TfmMain takes it. The raw
  // pointers are then copied from `scripted` so the cases can answer and inspect them.
  MainMenuTest() {
    testApp();
    MainWindowConfig config = LoopbackConfig();
    UseScriptedDialogs(config, scripted);
    main = std::make_unique<TfmMain>(std::move(config));
    dialogs = scripted.dialogs;
    files = scripted.files;
  }

  QAction* Item(const char* name) const { return main->Menu().Item(name); }
  BitmapButton* Button(const char* name) const {
    return main->CommandButtonBar()->findChild<BitmapButton*>(name);
  }
  // Gives the caption the language table holds for a key in one language, which is the text each
  // item is expected to show.
  QString Text(const char* key, Language language) {
    return main->Languages().GetLanguageText(QString::fromLatin1(key), language);
  }

  // Members are destroyed in reverse order, so the main window goes before the scripted parts it
  // was given.
  ScriptedParts scripted;
  ScriptedDialogService* dialogs = nullptr;
  ScriptedFileChooser* files = nullptr;
  std::unique_ptr<TfmMain> main;
};

struct MenuItemCase {
  const char* name;
  // A non-null parent names the submenu that must contain the item.
  const char* parent;  // nullptr: on the menu bar
  const char* key;
  bool shown;
};

// Hidden items must still exist, sit in their place and carry their caption. "Connected" shares
// its key with "Connect".
const MenuItemCase kMenuItems[] = {
    {"File", nullptr, "SID_FILE", true},
    {"Open", "File", "SID_OPEN", true},
    {"Save", "File", "SID_SAVE", true},
    {"Upload", "File", "SID_UPLOAD", true},
    {"Download", "File", "SID_DOWNLOAD", true},
    {"FactoryDefault", "File", "SID_RETRUN_FACTORY", false},
    {"Exit", "File", "SID_EXIT", true},
    {"Link", nullptr, "SID_LINK", false},
    {"Copy", nullptr, "SID_COPY", false},
    {"Setting", nullptr, "SID_SETTING", true},
    {"SettingID", "Setting", "SID_SET_ID", false},
    {"NetworkSetup", "Setting", "SID_SET_NETWORK", true},
    {"ChNameList", "Setting", "SID_CH_NAME_LIST", true},
    {"TestTone", "Setting", "SID_TEST_TONE", true},
    {"Lock", "Setting", "SID_LOCK", true},
    {"LanguageSel", nullptr, "SID_LANGUAGE", true},
    {"Help", nullptr, "SID_HELP", true},
    {"Rs232Code", "Help", "SID_RS232_CODE", true},
    {"LockSetup", "Help", "SID_LOCK_SETUP", false},
    {"BlockDiagram", nullptr, "SID_BLOCK", false},
    {"Connect", nullptr, "SID_CONNECT", false},
    {"Connected", "Connect", "SID_CONNECT", false},
    {"ConnectHelp", "Connect", "SID_CONNECT_HELP", false},
    {"About", nullptr, "SID_ABOUT", true},
};

struct ButtonCase {
  const char* name;
  const char* key;
};
const ButtonCase kButtons[] = {
    {"rzbStore", "SID_BT_STORE"}, {"rzbRecall", "SID_BT_RECALL"},
    {"rzbLink", "SID_LINK"},      {"rzbCopy", "SID_COPY"},
};

TEST_F(MainMenuTest, ItemsSitWhereTheyBelongAndFollowTheLanguage) {
  // The bar shows, left to right, only these.
  QStringList shownOnBar;
  for (QAction* action : main->menuBar()->actions())
    if (action->isVisible()) shownOnBar << action->objectName();
  EXPECT_EQ(shownOnBar, (QStringList{"File", "Setting", "LanguageSel", "Help", "About"}));

  // English comes round a second time to prove the captions switch back, not only forward.
  for (Language language : {Language::English, Language::ChineseGB, Language::English}) {
    main->Menu().Languages().Click(language == Language::English ? kTagEnglish : kTagChineseSimplified);
    for (const MenuItemCase& c : kMenuItems) {
      SCOPED_TRACE(c.name);
      QAction* item = Item(c.name);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->isVisible(), c.shown);
      EXPECT_EQ(item->text(), Text(c.key, language));
      if (c.parent)
        EXPECT_TRUE(main->Menu().Submenu(c.parent)->actions().contains(item));
      else
        EXPECT_TRUE(main->menuBar()->actions().contains(item));
    }
    QStringList buttonsInOrder;
    // findChildren returns the buttons in child order, so this checks the order they were added to
    // the bar.
    for (BitmapButton* button : main->CommandButtonBar()->findChildren<BitmapButton*>())
      buttonsInOrder << button->objectName();
    EXPECT_EQ(buttonsInOrder, (QStringList{"rzbStore", "rzbRecall", "rzbLink", "rzbCopy"}));
    for (const ButtonCase& c : kButtons) {
      SCOPED_TRACE(c.name);
      // Visibility is judged relative to the main window, which is not shown at this point.
      EXPECT_TRUE(Button(c.name)->isVisibleTo(main.get()));
      EXPECT_TRUE(Button(c.name)->isEnabled());
      EXPECT_EQ(Button(c.name)->text(), Text(c.key, language));
    }
  }
}

TEST_F(MainMenuTest, EachCommandReachesItsWorkflow) {
  using Chooser = FileChooser::Kind;
  // Offline: the file dialogs open for the preset files; the unit transfers
  // ask for a connection first.
  Item("Open")->trigger();
  Item("Save")->trigger();
  EXPECT_EQ(files->asked(), (std::vector<Chooser>{Chooser::OpenPreset, Chooser::SavePreset}));
  // An empty answer dismisses both pending file choosers.
  files->answer({});

  Item("Upload")->trigger();
  Item("Download")->trigger();
  // Both warnings arrive from the event loop. The chooser list stays at two, so neither transfer
  // asked for a file.
  ASSERT_TRUE(waitUntil([&] { return dialogs->count(Kind::Information) == 2; }));
  EXPECT_EQ(dialogs->texts(Kind::Information),
            QStringList(2, "You Must Connect First !!"));
  EXPECT_EQ(files->asked().size(), 2u);

  Item("Lock")->trigger();
  EXPECT_TRUE(dialogs->isOpen(Kind::LockSetup));

  Item("NetworkSetup")->trigger();
  EXPECT_TRUE(main->NetworkSetup().isVisible());
  EXPECT_TRUE(main->NetworkSetup().octetEdit(0)->isEnabled());
  main->NetworkSetup().exitButton()->click();
  EXPECT_FALSE(main->NetworkSetup().isVisible());

  // The connect dialog's Set button opens the same dialog.
  main->ConnectDialog().setButton()->click();
  EXPECT_TRUE(main->NetworkSetup().isVisible());
  main->NetworkSetup().exitButton()->click();

  // Exit asks; cancelled, nothing ends.
  main->show();
  dialogs->setExitAnswer(false);
  Item("Exit")->trigger();
  EXPECT_TRUE(waitUntil([&] { return dialogs->count(Kind::Exit) == 1; }));
  serveEvents(20);
  EXPECT_TRUE(main->isVisible());
}

// The windows of the program, in the order they are created.
TEST(StartupOrder, WindowsAreCreatedInTheProgramsOrder) {
  testApp();
  TfmMain main(LoopbackConfig());  // the real dialogs
  // The matrix window comes either right after the about box or after all editors, depending on
  // the model. The PEQ, gate and compressor windows depend on the input count.
  const bool matrixLast = model::kMatrixWindowLast;
  QStringList expected = {"fmMain", "fmHidData", "fmMemo", "fmAbout"};
  if (!matrixLast) expected << "fmMatrix";
  expected << "fmInDelay" << "fmOutDelay" << "fmRs232Code" << "fmRs232CodeEnglish" << "fmChNameList"
           << "fmChannelName" << "fmCopy" << "fmTest" << "fmExit" << "fmNetwork" << "fmNetworkSetup"
           << "fmProcess" << "fmInformation" << "fmLockPassWord" << "fmRecallPreset"
           << "fmStorePreset" << "fmStoreName" << "fmLinkSel" << "fmLockSetup" << "fmPeqRst";
  if (model::kInputCount == 4) {
    expected << "fmPeqInA" << "fmPeqOut1" << "fmPeqOut2" << "fmPeqOut4" << "fmPeqOut3"
             << "fmPeqOut5" << "fmCompOut8" << "fmGateInA" << "fmGateInB" << "fmPeqOut7"
             << "fmPeqOut8" << "fmGateInC" << "fmGateInD" << "fmPeqInC" << "fmPeqInD"
             << "fmPeqInB" << "fmPeqOut6" << "fmCompOut1" << "fmCompOut2" << "fmCompOut3"
             << "fmCompOut4" << "fmCompOut5" << "fmCompOut6" << "fmCompOut7";
  } else {
    expected << "fmPeqInA" << "fmPeqOut1" << "fmPeqOut2" << "fmPeqOut4" << "fmPeqOut3"
             << "fmPeqOut5" << "fmGateInA" << "fmGateInB" << "fmPeqInB" << "fmPeqOut6"
             << "fmCompOut1" << "fmCompOut2" << "fmCompOut3" << "fmCompOut4" << "fmCompOut5"
             << "fmCompOut6";
  }
  if (matrixLast) expected << "fmMatrix";
  EXPECT_EQ(main.CreatedWindows(), expected);
}

// Where the 2x6 build puts its matrix window: after everything else.
TEST(StartupOrder, TheSmallBuildCreatesItsMatrixWindowLast) {
  // The names above add up to 49 with four inputs and 41 with two. StartupOrder holds 48 and 40,
  // one fewer than the window lists, and puts the matrix at index 3 after three other windows.
  const std::vector<StartupWindow> order = StartupOrder();
  const auto matrix = std::find(order.begin(), order.end(), StartupWindow{WindowKind::Matrix});
  ASSERT_NE(matrix, order.end());
  if (model::kInputCount == 4) {
    EXPECT_EQ(matrix - order.begin(), 3);  // after the traffic log, message list and about box
    EXPECT_EQ(order.size(), 48u);
  } else {
    EXPECT_EQ(matrix, order.end() - 1);
    EXPECT_EQ(order.size(), 40u);
  }
}

}  // namespace

// The main window and its test-signal, matrix, document and about windows:
// the menu items open them, the refresh from the model fills them without
// sending, and the level replies and meter resets reach the matrix window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "app/dialogs/fm_about.h"
#include "app/dialogs/fm_matrix.h"
#include "app/dialogs/fm_memo.h"
#include "app/dialogs/fm_rs232_code.h"
#include "app/dialogs/fm_test.h"
#include "app/dialogs/small_windows.h"
#include "app/fm_main.h"
#include "app/language_menu.h"
#include "app/main_menu.h"
#include "app/main_panel.h"
#include "controls/bitmap_button.h"
#include "controls/level_bar.h"
#include "model_config.h"
#include "qt_test_app.h"
#include "scripted_main_window.h"

namespace {

// The first output's channel index: outputs are numbered after the inputs, so kOut1 + n matches
// matrix row n + 1, and with 4 inputs output 1 is channel 4.
constexpr int kOut1 = model::kInputCount;

class SmallWindowsMenuTest : public ::testing::Test {
 protected:
  // UseScriptedDialogs must change the config before it is moved into TfmMain; after the move the
  // window owns its copy and later changes would not reach it.
  SmallWindowsMenuTest() {
    MainWindowConfig config = LoopbackConfig();
    UseScriptedDialogs(config, scripted);
    main = std::make_unique<TfmMain>(std::move(config));
  }
  // Closes any modal window a test left open, such as the application-modal test dialog, so the
  // next test starts with none.
  ~SmallWindowsMenuTest() override {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  }

  // Declared first so testApp() runs before scripted is built; main is made in the constructor
  // body after every member exists.
  QApplication& app = testApp();
  ScriptedParts scripted;
  // Destroyed before scripted, the reverse of declaration order.
  std::unique_ptr<TfmMain> main;
};

// Each window is closed before the next menu item fires, because the test dialog is
// application-modal.
TEST_F(SmallWindowsMenuTest, EachItemOpensItsWindowTheDocumentByTheLanguage) {
  SmallWindows& windows = main->Windows();
  main->Menu().Item("TestTone")->trigger();
  EXPECT_TRUE(windows.Test()->isVisible());
  EXPECT_EQ(windows.Test()->windowModality(), Qt::ApplicationModal);
  windows.Test()->close();

  main->Menu().Item("About")->trigger();
  EXPECT_TRUE(windows.About()->isVisible());
  // The product's own words, the same in both languages.
  EXPECT_EQ(windows.About()->productNameLabel()->text(),
            model::kInputCount == 4 ? "Product Name : KESTRA DSP Processor Editor"
                                    : "Product Name : editor-2x6");
  EXPECT_EQ(windows.About()->versionLabel()->text(), "Version : V1.0");
  windows.About()->close();

  // Switching to Chinese and back checks that the Rs232Code choice follows the current language on
  // every trigger, not just the first.
  const struct {
    int languageTag;
    bool english;
  } cases[] = {{kTagEnglish, true}, {kTagChineseSimplified, false}, {kTagEnglish, true}};
  for (const auto& c : cases) {
    main->Menu().Languages().Click(c.languageTag);
    main->Menu().Item("Rs232Code")->trigger();
    EXPECT_EQ(windows.Rs232CodeEnglish()->isVisible(), c.english);
    EXPECT_EQ(windows.Rs232Code()->isVisible(), !c.english);
    windows.Rs232CodeEnglish()->close();
    windows.Rs232Code()->close();
  }
  // The matrix window and the message list stay hidden all along.
  EXPECT_FALSE(windows.Matrix()->isVisible());
  EXPECT_FALSE(windows.Memo()->isVisible());
}

// The model is set with the sync flag raised, so the setters send nothing; RefreshAll then pushes
// the model into the windows.
TEST_F(SmallWindowsMenuTest, TheRefreshFillsTheTestSignalDialogAndTheMatrixWindow) {
  LUnitControl& model = main->UnitControl();
  main->SetUiSync(true);
  model.SetTestSource(3);
  model.SetTestFreq(20);
  // Each output's routing value cycles 0..3; for n = 2 the value is 2, so output 3 has only column
  // 1 down.
  for (int n = 0; n < TfmMatrix::kOutputs; ++n)
    model.SetMatrix(kOut1 + n, static_cast<uint16_t>(n % 4));
  main->SetUiSync(false);

  main->RefreshAll();
  TfmTest& test = *main->Windows().Test();
  EXPECT_TRUE(test.sourceButton(TfmTest::kSineWave)->isChecked());
  EXPECT_EQ(test.sineFreqList()->currentIndex(), 20);
  TfmMatrix& matrix = *main->Windows().Matrix();
  for (int n = 1; n <= TfmMatrix::kOutputs; ++n) {
    // Bit 0 of the value drives column 0 and bit 1 drives column 1, e.g. output 4 has value 3 and
    // both are down.
    EXPECT_EQ(matrix.routingButton(n, 0)->isDown(), ((n - 1) % 4 & 1) != 0) << n;
    EXPECT_EQ(matrix.routingButton(n, 1)->isDown(), ((n - 1) % 4 & 2) != 0) << n;
  }
  // The indicator follows the same model.
  EXPECT_EQ(main->Panel().Diagram().TestSourceLabel()->text(), "Sine 2KHz");
}

// The payload holds three bytes per channel plus one trailing byte, all zero except the first byte
// of each triple and the last byte.
TEST_F(SmallWindowsMenuTest, LevelRepliesAndTheMeterResetReachTheMatrixBars) {
  // Every channel at about -24 dB (bar 87), the limiter of output 1 acting
  // with a ratio that limits.
  std::vector<uint8_t> payload(3 * model::kChannelCount + 1, 0);
  for (int ch = 0; ch < model::kChannelCount; ++ch) payload[3 * ch] = 0x80;
  payload.back() = 0x01;
  main->SetUiSync(true);
  // The ratio is raised while sync is on, so the model changes without a compressor command being
  // sent.
  CompParams comp = main->UnitControl().GetComp(kOut1);
  comp.ratio = 15;
  main->UnitControl().SetComp(kOut1, comp);
  main->SetUiSync(false);

  main->Panel().LevelReply(payload);
  TfmMatrix& matrix = *main->Windows().Matrix();
  // Every output bar shows the same reply value.
  for (int n = 1; n <= TfmMatrix::kOutputs; ++n) EXPECT_EQ(matrix.levelBar(n)->position(), 87) << n;

  // A nonzero limit meter is set first so the reset has something to clear on both bars.
  matrix.SetLimitMeter(kOut1, 100.0f);
  main->ResetMeters();
  for (int n = 1; n <= TfmMatrix::kOutputs; ++n) {
    EXPECT_EQ(matrix.levelBar(n)->position(), 0) << n;
    EXPECT_EQ(matrix.limitBar(n)->position(), 0) << n;
  }
}

}  // namespace

// The windows behind Setting > Test Tone, Help > RS232 Code Table and About,
// the matrix window and the EQ-reset confirmation, used against a simulated
// processor: what they send reaches it, and the main window shows it.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "app/dialogs/fm_about.h"
#include "app/dialogs/fm_matrix.h"
#include "app/dialogs/fm_peq_rst.h"
#include "app/dialogs/fm_rs232_code.h"
#include "app/dialogs/fm_test.h"
#include "app/dialogs/small_windows.h"
#include "app/main_panel.h"
#include "controls/bitmap_button.h"
#include "device/channel_index.h"
#include "device/preset_image.h"
#include "editor_rig.h"
#include "menu_clicks.h"

namespace {

// Outputs follow the inputs in the channel numbering, so the first output's index equals the input
// count, and the last channel is the last output.
constexpr int kOut1 = model::kInputCount;
constexpr int kLastOutput = model::kChannelCount - 1;

// The simulator's current program bytes wrapped as a PresetImage, so a test can read single words
// at the layout's offsets.
PresetImage SimProgram(const SimulatedProcessor& sim) { return PresetImage::FromBytes(sim.Image()); }

// (source, sine index) of every test-signal record the processor received.
std::vector<std::pair<int, int>> TestSignalRequests(const SimulatedProcessor& sim) {
  // Only two-byte CMD_WORK_MODE records count as a test-signal choice (source byte, sine index
  // byte); records of any other size are skipped.
  std::vector<std::pair<int, int>> played;
  for (const SimRequest& request : sim.Requests())
    if (request.code == CMD_WORK_MODE && request.payload.size() == 2)
      played.emplace_back(request.payload[0], request.payload[1]);
  return played;
}

class MenuWindows : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(processor.Start()); }
  void Connect() {
    ASSERT_TRUE(rig.StartOnTcp(processor));
    ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
    // The read after connecting sends requests of its own; clearing them leaves only what the test
    // itself causes in the counts that follow.
    processor.sim.ClearRequests();
  }
  QLabel* Indicator() const { return rig.main->Panel().Diagram().TestSourceLabel(); }

  void ChooseFrequency(QComboBox* list, int index) {
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(waitUntil([&] { return view->isVisible(); }));
    // A release this soon after the press that opened the list would count
    // as part of that press; a user's next click comes later.
    serveEvents(QApplication::doubleClickInterval() + 50);
    // The wanted row may lie below the visible part of the open list; without scrolling, its
    // visual rectangle would fall outside the viewport and the click would miss.
    view->scrollTo(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(index, 0)).center());
    // The list closing confirms that the click was taken as a choice, so the next ChooseFrequency
    // starts from a closed combo box.
    ASSERT_TRUE(waitUntil([&] { return !view->isVisible(); }));
  }

  SimOverTcp processor;
  EditorRig rig;
};

TEST_F(MenuWindows, TheTestSignalChosenReachesTheProcessorAndTheIndicator) {
  Connect();
  EXPECT_FALSE(Indicator()->isVisible());
  ASSERT_TRUE(ClickMenu(*rig.main, "Setting", "TestTone"));
  TfmTest& dialog = *rig.main->Windows().Test();
  ASSERT_TRUE(dialog.isVisible());

  QTest::mouseClick(dialog.sourceButton(TfmTest::kPinkNoise), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return TestSignalRequests(processor.sim).size() == 1; }, kLongWaitMs));
  // Word 1 in the test-source slot goes with the "Pink Noise" indicator text, as the next lines
  // check.
  EXPECT_EQ(SimProgram(processor.sim).Word(kImageLayout.TestSource()), 1);
  EXPECT_TRUE(Indicator()->isVisible());
  EXPECT_EQ(Indicator()->text(), "Pink Noise");

  // Together with the second choice, this brings the total to four records: the pink-noise record
  // (1, 0), this choice sent twice as (3, 17), then (3, 20).
  ChooseFrequency(dialog.sineFreqList(), 17);  // 1KHz
  ChooseFrequency(dialog.sineFreqList(), 20);  // 2KHz
  ASSERT_TRUE(waitUntil([&] { return TestSignalRequests(processor.sim).size() == 4; }, kLongWaitMs));
  EXPECT_EQ(TestSignalRequests(processor.sim),
            (std::vector<std::pair<int, int>>{{1, 0}, {3, 17}, {3, 17}, {3, 20}}));
  const PresetImage program = SimProgram(processor.sim);
  EXPECT_EQ(program.Word(kImageLayout.TestSource()), 3);
  EXPECT_EQ(program.Word(kImageLayout.SineFreqIndex()), 20);
  EXPECT_EQ(Indicator()->text(), "Sine 2KHz");
  // The main window's unit control keeps the same sine index the processor received.
  EXPECT_EQ(rig.main->UnitControl().GetTestFreq(), 20);

  // Exit leaves the sine playing.
  QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  serveEvents(100);
  // Still four records: closing the dialog sends no stop or change of signal.
  EXPECT_EQ(TestSignalRequests(processor.sim).size(), 4u);
  EXPECT_TRUE(Indicator()->isVisible());
}

TEST_F(MenuWindows, TheProcessorsTestSignalAndRoutingShowAfterTheRead) {
  // The processor's program is edited before connecting, so these values arrive only through the
  // read, with nothing sent from the editor.
  PresetImage program = SimProgram(processor.sim);
  program.SetWord(kImageLayout.TestSource(), 2);
  program.SetWord(kImageLayout.Matrix(kOut1 + 1), 0x3);
  program.SetWord(kImageLayout.Matrix(kOut1 + 2), 0x0);
  processor.sim.SetImage(Bytes(program.Data().begin(), program.Data().end()));
  Connect();

  TfmTest& dialog = *rig.main->Windows().Test();
  EXPECT_TRUE(dialog.sourceButton(TfmTest::kWhiteNoise)->isChecked());
  EXPECT_EQ(Indicator()->text(), "While Noise");
  TfmMatrix& matrix = *rig.main->Windows().Matrix();
  // Output 2 is kOut1 + 1 and its word is 0x3, so the buttons for the first two inputs (bits 0 and
  // 1) are down; output 3's word is 0, so both are up.
  EXPECT_TRUE(matrix.routingButton(2, 0)->isDown());
  EXPECT_TRUE(matrix.routingButton(2, 1)->isDown());
  EXPECT_FALSE(matrix.routingButton(3, 0)->isDown());
  EXPECT_FALSE(matrix.routingButton(3, 1)->isDown());
  // Filling the windows sent nothing back.
  serveEvents(200);
  EXPECT_EQ(CountCode(processor.sim, CMD_WORK_MODE), 0u);
  EXPECT_EQ(CountCode(processor.sim, CMD_MATRIX), 0u);
}

TEST_F(MenuWindows, TheMatrixWindowsButtonsEditTheProcessorsRouting) {
  Connect();
  TfmMatrix& matrix = *rig.main->Windows().Matrix();
  // The routing word of output 6 (kOut1 + 5), taken from the processor before the click.
  const uint16_t before = SimProgram(processor.sim).Word(kImageLayout.Matrix(kOut1 + 5));
  // The program opens it from nowhere; shown here, it edits.
  matrix.show();
  // Button (6, 1) is output 6, second input, which is bit 0x2 of that output's routing word.
  BitmapButton* inputB = matrix.routingButton(6, 1);
  const bool wasDown = inputB->isDown();
  QTest::mouseClick(inputB, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return CountCode(processor.sim, CMD_MATRIX) == 1; }, kLongWaitMs));
  const uint16_t after = SimProgram(processor.sim).Word(kImageLayout.Matrix(kOut1 + 5));
  // The click toggles bit 0x2: a word of 0x1 with the button up becomes 0x3; a word of 0x3 with it
  // down becomes 0x1.
  EXPECT_EQ(after, wasDown ? (before & ~0x2) : (before | 0x2));
  EXPECT_EQ(rig.main->UnitControl().GetMatrix(kOut1 + 5), after);
  matrix.close();
}

TEST_F(MenuWindows, AnEqResetConfirmedReturnsTheChannelsBandsOnTheProcessor) {
  // The processor's last output has every band moved from its factory value.
  PresetImage program = SimProgram(processor.sim);
  // Setting gainIndex to 200 in every band of the last output makes each band differ from the
  // factory image, so a reset shows on all of them.
  for (int band = 0; band < BandCount(kLastOutput); ++band) {
    PeqBand peq = program.ReadPeqBand(kImageLayout.PeqBand(kLastOutput, band));
    peq.gainIndex = 200;
    program.WritePeqBand(kImageLayout.PeqBand(kLastOutput, band), peq);
  }
  processor.sim.SetImage(Bytes(program.Data().begin(), program.Data().end()));
  Connect();
  const PresetImage& factory = PresetImage::Factory();

  // What the EQ window's reset button asks for.
  rig.main->openEqResetDialog(kLastOutput);
  TfmPeqRst& dialog = *rig.main->Windows().PeqRst();
  ASSERT_TRUE(dialog.isVisible());
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  // Each band twice: the EQ window's own record, then the model's store of it.
  ASSERT_TRUE(waitUntil([&] {
    // The expected count is twice the band count, one pair of CMD_PEQ records for each band of the
    // channel.
    return CountCode(processor.sim, CMD_PEQ) == static_cast<std::size_t>(2 * BandCount(kLastOutput));
  }, kLongWaitMs));
  // The final check waits until the processor's program equals the model's, so every queued record
  // has been applied before the bands are compared.
  ASSERT_TRUE(waitUntil([&] { return Program(processor.sim.Image()) == rig.ModelProgram(); },
                        kLongWaitMs));
  const PresetImage after = SimProgram(processor.sim);
  for (int band = 0; band < BandCount(kLastOutput); ++band)
    EXPECT_EQ(after.ReadPeqBand(kImageLayout.PeqBand(kLastOutput, band)),
              factory.ReadPeqBand(kImageLayout.PeqBand(kLastOutput, band)))
        << band;
  for (const SimRequest& request : processor.sim.Requests()) {
    if (request.code == CMD_PEQ) {
      // The first payload byte of each PEQ record is the channel, so the reset touches no channel
      // but the last output.
      EXPECT_EQ(request.payload.at(0), kLastOutput);
    }
  }
}

TEST_F(MenuWindows, TheDocumentsAndTheAboutBoxOpenFromTheirMenus) {
  Connect();
  SmallWindows& windows = rig.main->Windows();
  ASSERT_TRUE(ClickMenu(*rig.main, "Help", "Rs232Code"));
  TfmRs232CodeEnglish& english = *windows.Rs232CodeEnglish();
  ASSERT_TRUE(english.isVisible());
  EXPECT_FALSE(windows.Rs232Code()->isVisible());
  QTest::keyClick(&english, Qt::Key_PageDown);
  // One PageDown moves the scroll bar by exactly the window's height, starting from the top.
  EXPECT_EQ(english.verticalScrollBar()->value(), english.height());
  english.close();

  // The language menu is opened by its bar entry directly, and the Chinese item is found by object
  // name among the main window's children.
  QTest::mouseClick(rig.main->menuBar(), Qt::LeftButton, {},
                    rig.main->menuBar()->actionGeometry(rig.main->Menu().Item("LanguageSel")).center());
  QMenu* languages = rig.main->Menu().Submenu("LanguageSel");
  ASSERT_TRUE(waitUntil([&] { return languages->isVisible(); }));
  QAction* chinese = rig.main->findChild<QAction*>("ChineseSimplified");
  QTest::mouseClick(languages, Qt::LeftButton, {}, languages->actionGeometry(chinese).center());
  ASSERT_TRUE(ClickMenu(*rig.main, "Help", "Rs232Code"));
  // After the switch to Chinese, the same menu item opens the other code-table window instead of
  // the English one.
  EXPECT_TRUE(windows.Rs232Code()->isVisible());
  windows.Rs232Code()->close();

  ASSERT_TRUE(ClickMenu(*rig.main, "About"));
  ASSERT_TRUE(windows.About()->isVisible());
  // The About title follows the chosen language.
  EXPECT_EQ(windows.About()->windowTitle(), QString::fromUtf8("关于"));
  QTest::mouseClick(windows.About()->okButton(), Qt::LeftButton);
  EXPECT_FALSE(windows.About()->isVisible());
  // Nothing of this went to the processor but the polling and keep-alives.
  for (const SimRequest& request : processor.sim.Requests())
    EXPECT_TRUE(request.code == CMD_GET_LEVELS || request.code == CMD_KEEP_ALIVE) << int(request.code);
}

}  // namespace

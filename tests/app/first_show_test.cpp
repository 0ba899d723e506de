// Windows are created at start-up but make their controls only when first
// shown: after the program has started, refreshed, switched its language
// and moved its meters, a window never shown holds no controls; showing one
// makes them with what it was told while hidden.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWindow>

#include "app/dialogs/fm_hid_data.h"
#include "app/dialogs/fm_matrix.h"
#include "app/dialogs/fm_test.h"
#include "app/dialogs/small_windows.h"
#include "app/fake_main_window_services.h"
#include "app/fm_main.h"
#include "app/test_source_text.h"
#include "controls/bitmap_button.h"
#include "controls/level_bar.h"
#include "device/command_codes.h"
#include "qt_test_app.h"
#include "scripted_main_window.h"

namespace {

// The widgets a window made itself: a scroll area's own frame (viewport,
// scroll bars and their holders) does not count.
std::string OwnControls(const QWidget& window) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(&window);
  QStringList names;
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (area && (child == area->viewport() || qobject_cast<const QScrollBar*>(child) ||
                 child->objectName().startsWith("qt_scrollarea")))
      continue;
    names << QString("%1 (%2)").arg(child->objectName(), child->metaObject()->className());
  }
  return names.join(", ").toStdString();
}

// The one window that still makes its controls with the window: the connect
// dialog, shown at every start that connects.
const QStringList kMadeAtOnce = {"fmNetwork"};

TEST(FirstShow, WindowsNeverShownHoldNoControlsAfterStartRefreshLanguageAndMeters) {
  testApp();
  TfmMain main(LoopbackConfig());
  main.show();  // the refresh from the model
  ASSERT_TRUE(waitUntil([&] { return main.windowHandle() && main.windowHandle()->isExposed(); }));
  main.Languages().SetLanguage(Language::ChineseGB);
  main.ApplyLanguage();
  main.ResetMeters();
  main.RefreshAll();
  serveEvents(20);

  int checked = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == &main || window->isVisible() || !main.CreatedWindows().contains(window->objectName()))
      continue;
    if (kMadeAtOnce.contains(window->objectName())) continue;
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_EQ(OwnControls(*window), "");
    ++checked;
  }
  // Every window of the build but the main window and those above.
  EXPECT_EQ(checked, main.CreatedWindows().size() - 1 - kMadeAtOnce.size());
}

class HiddenDialogs : public ::testing::Test {
 protected:
  void SetUp() override { testApp(); }
  FakeMainWindowServices services;
};

TEST_F(HiddenDialogs, TheTestSignalChosenWhileHiddenShowsAndNothingIsSent) {
  int indicatorShows = 0;
  TfmTest dialog(services, [&] { ++indicatorShows; });
  services.uiSyncFlag = true;  // as the main window's refresh runs
  dialog.ShowSource(TfmTest::kSineWave, 40);  // past the list: its last entry
  services.uiSyncFlag = false;
  EXPECT_EQ(OwnControls(dialog), "");
  EXPECT_TRUE(services.sent.empty());

  dialog.showDialog();
  EXPECT_TRUE(dialog.sourceButton(TfmTest::kSineWave)->isChecked());
  EXPECT_EQ(dialog.sineFreqList()->currentIndex(), kSineFrequencyCount - 1);
  EXPECT_EQ(dialog.exitButton()->text(), services.languageText("SID_EXIT"));
  EXPECT_TRUE(services.sent.empty());
  EXPECT_EQ(indicatorShows, 0);

  // A source chosen outside a refresh plays, with or without controls.
  TfmTest hidden(services, [&] { ++indicatorShows; });
  hidden.ShowSource(TfmTest::kPinkNoise, 0);
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].code, CMD_WORK_MODE);
  EXPECT_EQ(services.model.GetTestSource(), TfmTest::kPinkNoise);
  EXPECT_EQ(indicatorShows, 1);
  dialog.close();
}

TEST_F(HiddenDialogs, TheMatrixWindowShowsTheRoutingAndLevelsGivenWhileHidden) {
  TfmMatrix matrix(services);
  const int out1 = model::kInputCount, out2 = out1 + 1;
  services.model.SetMatrix(out1, 0x02);  // laid out from input A
  services.model.SetMatrix(out2, 0x03);
  services.sent.clear();
  matrix.UpdateButtons(services.model);
  matrix.SetLevelMeter(out2, -24.08f);
  matrix.SetLimitMeter(out2, 100.0f);
  matrix.SetLevelMeter(model::kChannelCount, -24.08f);  // no row: ignored
  EXPECT_EQ(OwnControls(matrix), "");

  matrix.show();
  EXPECT_TRUE(matrix.routingButton(2, 0)->isDown());
  EXPECT_TRUE(matrix.routingButton(2, 1)->isDown());
  EXPECT_EQ(matrix.levelBar(2)->position(), 87);
  EXPECT_EQ(matrix.limitBar(2)->position(), 100);
  EXPECT_EQ(matrix.levelBar(1)->position(), 0);
  // Output 1 as the model routes it, not as laid out.
  EXPECT_FALSE(matrix.routingButton(1, 0)->isDown());
  EXPECT_TRUE(matrix.routingButton(1, 1)->isDown());
  EXPECT_TRUE(services.sent.empty());
  matrix.close();
}

TEST_F(HiddenDialogs, TheTrafficLogShowsTheLinesAddedWhileHiddenTheLastSelected) {
  TfmHidData log;
  log.AddLine("NET W 01 ");
  log.AddLine("NET R 02 ");
  EXPECT_EQ(OwnControls(log), "");
  EXPECT_FALSE(log.isLogging());
  log.show();
  EXPECT_TRUE(log.isLogging());
  ASSERT_EQ(log.list()->count(), 2);
  EXPECT_EQ(log.list()->item(0)->text(), "NET W 01 ");
  EXPECT_EQ(log.list()->currentRow(), 1);
  log.AddLine("NET W 03 ");
  EXPECT_EQ(log.list()->currentRow(), 2);
  log.close();
}

}  // namespace

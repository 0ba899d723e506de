// The EQ-reset confirmation: OK hides it and then resets the EQ window of the
// channel it was given; Cancel and the close box reset nothing. Through the
// main window, the channel reaches its own EQ window and no other.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/dialogs/fm_peq_rst.h"
#include "app/fm_main.h"
#include "device/channel_index.h"
#include "fake_main_window_services.h"
#include "model_config.h"
#include "qt_test_app.h"
#include "scripted_main_window.h"

namespace {

// Stands in for the EQ windows: records each reset and whether the dialog
// was still showing when it came.
struct RecordedReset {
  int channel;
  bool dialogVisible;
};

class EqResetDialogTest : public ::testing::Test {
 protected:
  QApplication& app = testApp();
  FakeMainWindowServices services;
  std::vector<RecordedReset> resets;
  TfmPeqRst dialog{services, [this](int channel) {
                     resets.push_back({channel, dialog.isVisible()});
                   }};
};

TEST_F(EqResetDialogTest, OkHidesThenResetsTheStoredChannelCancelAndCloseResetNothing) {
  dialog.SetChannel(11);
  dialog.showDialog();
  EXPECT_EQ(dialog.windowTitle(), "Information");
  EXPECT_EQ(dialog.questionLabel()->text(), "Are you sure to RESET EQ ?");
  QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
  dialog.showDialog();
  dialog.close();
  EXPECT_TRUE(resets.empty());

  // The channel is kept from one opening to the next.
  dialog.showDialog();
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0].channel, 11);
  EXPECT_FALSE(resets[0].dialogVisible);
  EXPECT_FALSE(dialog.isVisible());

  dialog.SetChannel(0);
  services.language.SetLanguage(Language::ChineseGB);
  dialog.showDialog();
  EXPECT_EQ(dialog.okButton()->text(), QString::fromUtf8("确定"));
  QTest::keyClick(&dialog, Qt::Key_Return);  // Enter is Cancel: a reset is not undone
  EXPECT_EQ(resets.size(), 1u);
  EXPECT_TRUE(services.sent.empty());
}

// Through the main window: bands changed on two channels, a reset confirmed
// for one; only that one returns to the factory bands.
TEST(EqResetThroughTheMainWindow, ReachesTheEqWindowOfItsChannelOnly) {
  testApp();
  ScriptedParts scripted;
  MainWindowConfig config = LoopbackConfig();
  UseScriptedDialogs(config, scripted);
  TfmMain main(std::move(config));
  LUnitControl& model = main.UnitControl();
  const int lastOutput = model::kChannelCount - 1;

  for (int channel : {0, 1, model::kInputCount, lastOutput, -1, model::kChannelCount}) {
    SCOPED_TRACE(channel);
    const std::vector<int> edited = {0, lastOutput};
    main.SetUiSync(true);
    for (int ch : edited)
      for (int band = 0; band < BandCount(ch); ++band) {
        PeqBand peq = model.GetDefaultPeqBand(ch, band);
        peq.gainIndex = 200;
        model.SetPeqBand(ch, band, peq, 0);
      }
    main.SetUiSync(false);

    main.openEqResetDialog(channel);
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    auto* shown = qobject_cast<TfmPeqRst*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown->okButton(), Qt::LeftButton);

    for (int ch : edited)
      for (int band = 0; band < BandCount(ch); ++band) {
        const bool reset = ch == channel;
        EXPECT_EQ(model.GetPeqBand(ch, band) == model.GetDefaultPeqBand(ch, band), reset)
            << ch << " band " << band;
      }
  }
}

}  // namespace

// The matrix window: its bars on the editor windows' meter scale, its
// buttons from the model, and a click that edits the routing.
#include <gtest/gtest.h>

#include <QTest>

#include "app/dialogs/fm_matrix.h"
#include "controls/bitmap_button.h"
#include "controls/level_bar.h"
#include "device/command_codes.h"
#include "fake_main_window_services.h"
#include "model_config.h"
#include "qt_test_app.h"

namespace {

constexpr int kOut1 = model::kInputCount;

class MatrixWindowTest : public ::testing::Test {
 protected:
  QApplication& app = testApp();
  FakeMainWindowServices services;
  TfmMatrix window{services};
};

TEST_F(MatrixWindowTest, LevelsAndLimitersReachTheBarOfTheirOutputOnly) {
  const struct {
    int channel;
    float value;
    int output;  // the bar that shows it
    int position;
  } levels[] = {
      {kOut1, -68.0f, 1, 0},       {kOut1 + 1, -43.0f, 2, 50},  {kOut1 + 2, -18.0f, 3, 100},
      {kOut1 + 3, -17.9f, 4, 100}, {kOut1 + 5, -69.0f, 6, 0},   {kOut1 + 4, -60.0f, 5, 15},
  };
  for (const auto& c : levels) {
    window.SetLevelMeter(c.channel, 0.0f);  // full first, so the change shows
    window.SetLevelMeter(c.channel, c.value);
    EXPECT_EQ(window.levelBar(c.output)->position(), c.position) << c.value;
  }

  // Channels without a row: the inputs and, in the 4x8 program, outputs 7
  // and 8. Nothing moves.
  std::vector<int> before;
  for (int n = 1; n <= TfmMatrix::kOutputs; ++n) before.push_back(window.levelBar(n)->position());
  for (int channel : {0, kOut1 - 1, kOut1 + 6, kOut1 + 7, model::kChannelCount, -1}) {
    window.SetLevelMeter(channel, 0.0f);
    window.SetLimitMeter(channel, 100.0f);
  }
  for (int n = 1; n <= TfmMatrix::kOutputs; ++n) {
    EXPECT_EQ(window.levelBar(n)->position(), before[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(window.limitBar(n)->position(), 0) << n;
  }

  const struct {
    float value;
    int position;
  } limits[] = {{100.0f, 100}, {55.9f, 55}, {0.0f, 0}};
  for (const auto& c : limits) {
    window.SetLimitMeter(kOut1 + 5, c.value);
    EXPECT_EQ(window.limitBar(6)->position(), c.position) << c.value;
  }
}

TEST_F(MatrixWindowTest, EveryRowFollowsItsOutputsMask) {
  // Bit k = input k; the window has buttons for inputs A and B.
  const uint16_t masks[TfmMatrix::kOutputs] = {0x0, 0x1, 0x2, 0x3, 0x5, 0xE};
  services.uiSyncFlag = true;
  for (int n = 1; n <= TfmMatrix::kOutputs; ++n)
    services.model.SetMatrix(kOut1 + n - 1, masks[n - 1]);
  services.uiSyncFlag = false;
  window.UpdateButtons(services.model);
  for (int n = 1; n <= TfmMatrix::kOutputs; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(window.routingButton(n, 0)->isDown(), (masks[n - 1] & 1) != 0);
    EXPECT_EQ(window.routingButton(n, 1)->isDown(), (masks[n - 1] & 2) != 0);
  }
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(MatrixWindowTest, AClickSetsOrClearsItsInputsBitAndSendsTheOutputsMask) {
  services.uiSyncFlag = true;
  services.model.SetMatrix(kOut1 + 1, 0x4);  // Out 2 from input C only (or nothing, 2x6)
  services.uiSyncFlag = false;
  window.UpdateButtons(services.model);
  window.show();

  const uint16_t kept = services.model.GetMatrix(kOut1 + 1);
  QTest::mouseClick(window.routingButton(2, 0), Qt::LeftButton);
  EXPECT_EQ(services.model.GetMatrix(kOut1 + 1), kept | 0x1);
  QTest::mouseClick(window.routingButton(2, 1), Qt::LeftButton);
  QTest::mouseClick(window.routingButton(2, 0), Qt::LeftButton);
  EXPECT_EQ(services.model.GetMatrix(kOut1 + 1), kept | 0x2);

  ASSERT_EQ(services.sent.size(), 3u);
  const uint8_t sentMasks[] = {uint8_t(kept | 1), uint8_t(kept | 3), uint8_t(kept | 2)};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(services.sent[i].code, CMD_MATRIX);
    EXPECT_EQ(services.sent[i].queueFlag, 0);  // replaces a matrix record still queued
    EXPECT_EQ(services.sent[i].payload, (Bytes{uint8_t(kOut1 + 1), sentMasks[i]}));
  }
  window.close();
}

}  // namespace

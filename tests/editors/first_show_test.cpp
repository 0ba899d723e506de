// Editor windows make their controls when first shown. While hidden, a
// refresh from the model, a language switch and the meters touch no
// control and send nothing; the first showing then shows what they said.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "controls/level_bar.h"
#include "device/command_codes.h"
#include "device/value_conversions.h"
#include "dynamics_fixture.h"
#include "editors/delay_text.h"
#include "editors/eq/eq_entry.h"
#include "editors/output/output_editor_windows.h"
#include "model_config.h"

namespace {

constexpr int kOut1 = model::kInputCount;
constexpr int kOut2 = kOut1 + 1;

int OwnControls(const QWidget& window) {
  return static_cast<int>(window.findChildren<QWidget*>().size());
}

class FirstShow : public DynamicsWindowTest {
 protected:
  // As the main window's refresh and language switch reach a window.
  void RefreshInChinese(EditorWindow& window) {
    services.uiSyncFlag = true;
    window.LoadFromUnitControl(services.model);
    services.uiSyncFlag = false;
    services.language.SetLanguage(Language::ChineseGB);
    window.UpdateLanguage();
  }
  void WriteComp(int ch, CompParams values) {
    WriteImage([&](PresetImage& image) { image.WriteComp(kImageLayout.Comp(ch), values); });
  }
  void WriteBand(int ch, int band, PeqBand values) {
    WriteImage([&](PresetImage& image) { image.WritePeqBand(kImageLayout.PeqBand(ch, band), values); });
  }
};

TEST_F(FirstShow, AnEqWindowShowsTheModelAsItStandsAndTheCurrentLanguage) {
  TfmPeqOut1 window(services);
  WriteBand(kOut1, 0, PeqBand{.gainIndex = 150, .freqIndex = 100, .qIndex = 20, .peqType = 1});
  RefreshInChinese(window);
  EXPECT_EQ(OwnControls(window), 0);
  EXPECT_EQ(window.windowTitle(), services.languageText("SID_OUT_PEQ") + " : Out1");
  // The model moves on (a read, a file) while the window stays hidden: the
  // window is built from the model as it then stands.
  WriteBand(kOut1, 0, PeqBand{.gainIndex = 60, .freqIndex = 120, .qIndex = 20, .peqType = 2});
  EXPECT_TRUE(services.sent.empty());

  window.show();
  EXPECT_GT(OwnControls(window), 0);
  EXPECT_EQ(window.SelectedBand(), 0);
  EXPECT_EQ(window.findChild<QLineEdit*>("edPeqGain")->text().toStdString(), GainEditText(60 - 120));
  EXPECT_EQ(window.findChild<QLineEdit*>("edPeqFrequency")->text().toStdString(),
            FrequencyEditText(IndexToFreq(120)));
  EXPECT_EQ(window.findChild<QComboBox*>("cbPeqType")->currentIndex(), 2);
  EXPECT_EQ(window.findChild<QComboBox*>("cbPeqType")->currentText(), services.languageText("SID_EQ_TYPE2"));
  EXPECT_EQ(window.findChild<QLabel*>("lbFftParamIn")->text(), services.languageText("SID_PARAM_KEY"));
  EXPECT_TRUE(services.sent.empty());
  EXPECT_TRUE(services.flags.empty());
  window.close();
}

TEST_F(FirstShow, ACompressorWindowKeepsWhatTheRefreshAndTheMetersGaveIt) {
  TfmCompOut2 window(services);
  WriteComp(kOut2, {.ratio = 5, .knee = 3, .attack = 49, .release = 499, .threshold = 80});
  RefreshInChinese(window);
  window.SetLevelMeter(-24.08f);
  window.SetLimitMeter(100.0f);
  EXPECT_EQ(OwnControls(window), 0);
  EXPECT_TRUE(services.sent.empty());
  // The refresh moved the window's values: as with controls, that marks the
  // output's link group, and stores nothing while sending is suppressed.
  EXPECT_FALSE(services.flags.empty());
  EXPECT_EQ(window.ValueText(CompEditorWindow::Ratio), "2.0");
  EXPECT_EQ(window.ValueText(CompEditorWindow::Threshold), "-50.0dB");
  EXPECT_EQ(OwnControls(window), 0);  // reading its values makes no controls

  // A linked window changes this output's compressor and marks it.
  WriteComp(kOut2, {.ratio = 7, .knee = 3, .attack = 49, .release = 499, .threshold = 100});
  Forget();
  window.SetNeedsReload();

  window.show();
  EXPECT_EQ(window.ValueText(CompEditorWindow::Ratio), "2.0");  // what the refresh gave it
  EXPECT_EQ(window.LevelPosition(), 87);
  EXPECT_EQ(window.LimitPosition(), 100);
  EXPECT_EQ(window.findChild<QLabel*>("lbCompKnee")->text(), services.languageText("SID_COMP_KNEE"));
  EXPECT_TRUE(services.sent.empty());

  // Becoming active, it reloads; what moved (ratio and threshold) is stored
  // again, as on a window that was shown before.
  Activate(&window);
  EXPECT_EQ(window.ValueText(CompEditorWindow::Threshold), "-40.0dB");
  EXPECT_EQ(services.sentCodes(), std::vector<uint8_t>(2, CMD_COMP));
  window.close();
}

TEST_F(FirstShow, TheDelayWindowShowsTheRefreshedDelaysInTheCurrentLanguage) {
  TfmOutDelay window(services);
  WriteImage([](PresetImage& image) { image.SetWord(kImageLayout.Delay(kOut1 + 1), 480); });
  RefreshInChinese(window);
  EXPECT_EQ(OwnControls(window), 0);
  EXPECT_EQ(window.windowTitle(), services.languageText("SID_OUT_DELAY"));

  window.show();
  EXPECT_EQ(window.DelayText(1, 0), DelayValueText(480, DelayUnit::Milliseconds, window.Scale()));
  EXPECT_EQ(window.UnitText(1, 2), services.languageText("SID_UNIT_FT"));
  EXPECT_TRUE(services.sent.empty());
  window.close();
}

}  // namespace

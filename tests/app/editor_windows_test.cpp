// The operations the main window calls on the editor windows: the window set
// per build, captions, reload marks, meters and the EQ band reset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/editor_windows.h"
#include "controls/level_meter_scale.h"
#include "device/command_codes.h"
#include "device/preset_image.h"
#include "editors/input/input_editor_windows.h"
#include "editors/output/output_editor_windows.h"
#include "eqview/my_peq_allpass.h"
#include "fake_main_window_services.h"
#include "model_config.h"
#include "qt_test_app.h"

namespace {

// NaN and infinity check what each meter mapping does outside ordinary readings.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Readings at or below −69 dB, −infinity and NaN give 0. Readings at or above −18 dB and +infinity
// give 100. Positions in between are truncated, so −18.06 dB gives 99, not 100.
TEST(LevelMeterScale, MapsDecibelsToBarPositionsInSinglePrecision) {
  const struct {
    float db;
    int position;
  } cases[] = {
      {-69.0f, 0},  {-282.6f, 0}, {-68.0f, 0},  {-66.23f, 3},   {-65.5f, 5},
      {-60.0f, 15}, {-55.0f, 25},  // the float fraction lies just below 0.16 and 0.26
      {-53.5f, 28}, {-43.0f, 50},
      {-42.14f, 51}, {-24.08f, 87}, {-18.06f, 99}, {-18.0f, 100}, {-17.99f, 100}, {0.0f, 100},
      {-kInf, 0},   {kInf, 100},  {kNaN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(levelMeterPosition(c.db), c.position) << c.db;
}

// Values are truncated toward zero and then held to 0..100, so 99.9 gives 99, 150 gives 100 and −5
// gives 0. NaN gives 0.
TEST(LevelMeterScale, LimitValuesAreTruncatedIntoTheBar) {
  const struct {
    float value;
    int position;
  } cases[] = {{100.0f, 100}, {0.0f, 0},   {99.9f, 99}, {0.9f, 0},
               {150.0f, 100}, {-5.0f, 0},  {kNaN, 0},   {kInf, 100}};
  for (const auto& c : cases) EXPECT_EQ(limitMeterPosition(c.value), c.position) << c.value;
}

// Every test reads what the windows sent from services.sent, and reads the model and language from
// the same fake.
class EditorWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { testApp(); }
  FakeMainWindowServices services;
};

// The window set holds one PEQ per channel (5 bands on inputs, 7 on outputs), one gate per input
// and one compressor per output, plus two more. Any index outside a design's channels gives
// nullptr: a gate on an output, a compressor on an input, or an index past the end.
TEST_F(EditorWindowsTest, OneWindowOfEachDesignPerChannelOfTheBuild) {
  EditorWindows windows(services);
  EXPECT_EQ(windows.All().size(),
            std::size_t(2 + 2 * model::kInputCount + 2 * model::kOutputCount));
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    ASSERT_NE(windows.Peq(ch), nullptr) << ch;
    EXPECT_EQ(windows.Peq(ch)->ChannelIndex(), ch);
    EXPECT_EQ(windows.Peq(ch)->BandCount(), ch < model::kInputCount ? 5 : 7);
  }
  for (int in = 0; in < model::kInputCount; ++in) EXPECT_EQ(windows.Gate(in)->ChannelIndex(), in);
  for (int ch = model::kInputCount; ch < model::kChannelCount; ++ch)
    EXPECT_EQ(windows.Comp(ch)->ChannelIndex(), ch);
  for (int wrong : {-1, model::kChannelCount, 255}) EXPECT_EQ(windows.Peq(wrong), nullptr);
  EXPECT_EQ(windows.Gate(model::kInputCount), nullptr);
  EXPECT_EQ(windows.Comp(model::kInputCount - 1), nullptr);
  EXPECT_EQ(windows.Comp(model::kChannelCount), nullptr);
}

// A caption is the design's name, " : " and the channel: inputs are lettered (InA, InB) and
// outputs numbered (Out1 and up). After the switch to ChineseGB, the gate caption takes its
// SID_GATE text, and relabelling sends nothing.
TEST_F(EditorWindowsTest, CaptionsNameTheChannelAndFollowTheLanguage) {
  EditorWindows windows(services);
  const int lastOutput = model::kChannelCount - 1;
  const QString lastName = "Out" + QString::number(model::kOutputCount);
  EXPECT_EQ(windows.Peq(0)->windowTitle(), "Parametric EQ & Highpass/Lowpass Filter : InA");
  EXPECT_EQ(windows.Peq(lastOutput)->windowTitle(), "Parametric EQ & Crossover : " + lastName);
  EXPECT_EQ(windows.Gate(1)->windowTitle(), "Noise Gate : InB");
  EXPECT_EQ(windows.Comp(model::kInputCount)->windowTitle(), "Compressor : Out1");
  EXPECT_EQ(windows.OutDelay()->windowTitle(), "Output Delay");
  EXPECT_EQ(windows.OutDelay()->UnitText(0, 2), "ft");

  services.language.SetLanguage(Language::ChineseGB);
  for (EditorWindow* window : windows.All()) window->UpdateLanguage();
  EXPECT_EQ(windows.Gate(1)->windowTitle(),
            services.languageText("SID_GATE") + " : InB");
  EXPECT_NE(windows.Gate(1)->windowTitle(), "Noise Gate : InB");
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(EditorWindowsTest, ReloadMarksGiveOneReloadAtTheNextActivation) {
  // Counts the reloads of one gate window.
  class CountingGate : public TfmGateInA {
   public:
    using TfmGateInA::TfmGateInA;
    // Counts each reload, then runs the gate's own reload so the controls really change.
    void LoadControls(LUnitControl& model) override {
      ++loads;
      TfmGateInA::LoadControls(model);
    }
    int loads = 0;
  } gate(services);

  // Delivers WindowActivate straight to the window, with no need for real focus.
  auto activate = [&] {
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&gate, &activation);
  };
  activate();
  EXPECT_EQ(gate.loads, 0);  // no mark, no reload

  PresetImage image = services.model.GetImage();
  image.WriteGate(kImageLayout.Gate(0), GateParams{9, 99, 19, 160});
  services.model.ReplaceImage(image);
  // Three marks still give a single reload.
  gate.SetNeedsReload();
  gate.SetNeedsReload();
  gate.SetNeedsReload();
  EXPECT_EQ(gate.loads, 0);
  activate();
  activate();
  // The first activation clears the mark, so the second one does not reload.
  EXPECT_EQ(gate.loads, 1);
  EXPECT_FALSE(gate.NeedsReload());
  EXPECT_EQ(gate.ValueText(0), " 10");  // a reload pads times to three characters
  EXPECT_EQ(gate.ValueText(3), "-10.0dB");
  // The reload stores what moved (threshold, attack and hold; release stayed)
  // once each, sending the input's gate record each time.
  EXPECT_EQ(services.sentCodes(), std::vector<uint8_t>(3, CMD_GATE));

  // Shown from the diagram, the window becomes active and takes its reload.
  gate.SetNeedsReload();
  // ShowToFront activates the window, which takes the pending reload without a separate activation
  // event.
  gate.ShowToFront();
  EXPECT_TRUE(waitUntil([&] { return gate.loads == 2; }));
  EXPECT_TRUE(gate.isVisible());
  // The second reload finds the controls already holding the model's values, so nothing new is
  // sent.
  EXPECT_EQ(services.sent.size(), 3u);  // nothing moved the second time
}

// With uiSyncFlag set, loading every window from the model sends no record. The model image stays
// exactly as written.
TEST_F(EditorWindowsTest, RefreshFromTheModelSendsNothing) {
  EditorWindows windows(services);
  PresetImage image = services.model.GetImage();
  image.WritePeqBand(kImageLayout.PeqBand(0, 4), PeqBand{150, 170, 30, 0});
  services.model.ReplaceImage(image);
  services.uiSyncFlag = true;  // as the main window's refresh runs
  for (EditorWindow* window : windows.All()) window->LoadFromUnitControl(services.model);
  services.uiSyncFlag = false;
  EXPECT_TRUE(services.sent.empty());
  // Input A's window holds its fifth band as the model does.
  const TMyPEQAllpass& inputA = *windows.Peq(0)->BandStore();
  // A frequency index of 170 is position 0, because a position is the index minus 170.
  EXPECT_EQ(inputA.GetFreqPosition(4), 0);
  EXPECT_EQ(inputA.GetQPosition(4), 30);
  EXPECT_NEAR(inputA.GetGainValue(4), 3.0, 1e-9);
  EXPECT_EQ(services.model.GetImage().Data(), image.Data());
}

TEST_F(EditorWindowsTest, MetersFollowLevelsAndTheMeterReset) {
  EditorWindows windows(services);
  GateEditorWindow* gate = windows.Gate(model::kInputCount - 1);
  CompEditorWindow* comp = windows.Comp(model::kChannelCount - 1);
  gate->SetLevelMeter(-24.08f);
  comp->SetLevelMeter(-42.14f);
  comp->SetLimitMeter(100.0f);
  EXPECT_EQ(gate->LevelPosition(), 87);
  EXPECT_EQ(comp->LevelPosition(), 51);
  EXPECT_EQ(comp->LimitPosition(), 100);
  gate->SetLevelMeter(-69.0f);
  comp->SetLevelMeter(-69.0f);
  comp->SetLimitMeter(0.0f);
  EXPECT_EQ(gate->LevelPosition(), 0);
  EXPECT_EQ(comp->LevelPosition(), 0);
  EXPECT_EQ(comp->LimitPosition(), 0);
}

// What the EQ-reset dialog reaches through the window set, on an input and
// on an output: each band, last first, is sent by the window (appended) and
// then by the model's setter, which stores it for the link group.
TEST_F(EditorWindowsTest, ResetAllBandsSendsTheFactoryBandsLastFirstAndStoresThem) {
  EditorWindows windows(services);
  for (int ch : {1, model::kChannelCount - 1}) {
    services.sent.clear();
    EqWindowBase* window = windows.Peq(ch);
    const int bands = window->BandCount();
    // Move every band away from its default and bypass it.
    PresetImage image = services.model.GetImage();
    for (int band = 0; band < bands; ++band)
      image.WritePeqBand(kImageLayout.PeqBand(ch, band), PeqBand{200, 10, 90, 2});
    // 0x7F sets the low seven bits, which marks every band bypassed on a 7-band output and covers
    // all 5 bands of an input.
    image.SetWord(kImageLayout.BandBypassMask(ch), 0x7F);
    services.model.ReplaceImage(image);
    window->LoadFromUnitControl(services.model);

    // A device id other than the default shows that every reset record takes the current id. It is
    // put back to 1 at the end of each pass.
    services.id = 7;
    window->ResetAllBands();
    // Each band yields two records.
    ASSERT_EQ(services.sent.size(), std::size_t(2 * bands)) << ch;
    for (int i = 0; i < 2 * bands; ++i) {
      // i / 2 counts band pairs from the last band down. With 5 bands, i = 0 and 1 are band 4, and
      // i = 8 and 9 are band 0.
      const int band = bands - 1 - i / 2;
      const PeqBand peq = services.model.GetDefaultPeqBand(ch, band);
      const SentRecord& r = services.sent[static_cast<std::size_t>(i)];
      EXPECT_EQ(r.deviceId, 7);
      EXPECT_EQ(r.code, CMD_PEQ);
      EXPECT_EQ(r.queueFlag, i % 2 == 0 ? 1 : 0);  // the window's record, then the model's
      // Payload order: channel, band, gain index low then high byte, frequency index low then high
      // byte, Q, type, then a trailing 0.
      EXPECT_EQ(r.payload,
                (Bytes{uint8_t(ch), uint8_t(band), uint8_t(peq.gainIndex & 0xFF),
                       uint8_t(peq.gainIndex >> 8), uint8_t(peq.freqIndex & 0xFF),
                       uint8_t(peq.freqIndex >> 8), peq.qIndex, peq.peqType, 0}))
          << "channel " << ch << " band " << band;
      // After the reset the model holds the factory band with its bypass cleared. The window's
      // band store shows the same frequency position, Q and type.
      EXPECT_EQ(services.model.GetPeqBand(ch, band), peq);
      EXPECT_FALSE(services.model.GetPeqBypass(ch, band));
      EXPECT_EQ(window->BandStore()->GetFreqPosition(band), peq.freqIndex - 170);
      EXPECT_EQ(window->BandStore()->GetQPosition(band), peq.qIndex);
      EXPECT_EQ(window->BandStore()->GetTypeValue(band), peq.peqType);
    }
    // The reset leaves band 0 selected, both in the window and in its band store.
    EXPECT_EQ(window->SelectedBand(), 0);
    EXPECT_EQ(window->BandStore()->GetNowIndex(), 0);
    services.id = 1;
  }
}

// Each named window class is fixed to one channel. InA is 0 and InB is 1; Out1 is the first
// channel after the inputs and Out6 the sixth.
TEST_F(EditorWindowsTest, NamedWindowsAreBoundToTheirChannels) {
  TfmPeqInA peqA(services);
  TfmGateInB gateB(services);
  TfmPeqOut1 peq1(services);
  TfmCompOut6 comp6(services);
  EXPECT_EQ(peqA.ChannelIndex(), 0);
  EXPECT_EQ(gateB.ChannelIndex(), 1);
  EXPECT_EQ(peq1.ChannelIndex(), model::kInputCount);
  EXPECT_EQ(comp6.ChannelIndex(), model::kInputCount + 5);
}

}  // namespace

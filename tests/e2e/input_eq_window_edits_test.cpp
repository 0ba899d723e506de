// The EQ windows of the inputs in the whole editor, driven by mouse and keys
// while a simulated processor is connected over TCP: band drags, focus keys
// and typed values, a crossover typed, stepped and given a new slope, the EQ
// bypass of a linked input, and a confirmed reset of all bands reach the
// processor's program, which ends equal to the model.
#include <QToolButton>
#include <algorithm>

#include "app/dialogs/fm_peq_rst.h"
#include "app/dialogs/small_windows.h"
#include "controls/bitmap_button.h"
#include "device/preset_image.h"
#include "device/value_conversions.h"
#include "eq_window_online.h"
#include "eqview/lmy_fft_draw_phase.h"
#include "eqview/my_peq_allpass.h"
#include "eqview/up_down.h"

namespace {

constexpr int kInA = 0;
constexpr int kInB = 1;

class InputEqWindowOnline : public OnlineEqWindowFixture {
 public:
  void SetUp() override {
    // In A leads In A and In B.
    const SimModel& m = processor.sim.Model();
    Connect({{m.LinkMask(kInA), 0x03}, {m.LinkMask(kInB), 0x00}});
  }

  // A click on the upper (up) or lower (down) arrow of a step button.
  static void ClickStep(UpDown* steps, bool up) {
    QList<QToolButton*> arrows = steps->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    std::sort(arrows.begin(), arrows.end(),
              [](QToolButton* a, QToolButton* b) { return a->y() < b->y(); });
    QTest::mouseClick(arrows[up ? 0 : 1], Qt::LeftButton);
  }

  uint16_t ProcessorWord(std::size_t at) { return SimGetWord(processor.sim.Image(), at); }
};

TEST_F(InputEqWindowOnline, EditsByMouseAndKeysReachTheProcessor) {
  EqWindow& window = Open(kInA);
  LMyFFTDrawPhase& plot = *window.ResponseView();
  LUnitControl& model = rig.main->UnitControl();
  const PeqBand band5Before = model.GetPeqBand(kInA, 4);

  // Band 5 dragged down and left, then stepped by the focus keys.
  const QPoint band5 = plot.GetBlockPos(4) + plot.PlotOrigin();
  QTest::mousePress(&plot, Qt::LeftButton, {}, band5);
  QTest::mouseMove(&plot, band5 + QPoint(-10, 15));
  QTest::mouseMove(&plot, band5 + QPoint(-25, 30));
  QTest::mouseRelease(&plot, Qt::LeftButton, {}, band5 + QPoint(-25, 30));
  const PeqBand dragged = model.GetPeqBand(kInA, 4);
  EXPECT_LT(dragged.freqIndex, band5Before.freqIndex);
  EXPECT_LT(dragged.gainIndex, band5Before.gainIndex);
  QWidget* focus = window.findChild<QLineEdit*>("edFocus");
  QTest::keyClick(focus, Qt::Key_Left);
  QTest::keyClick(focus, Qt::Key_Up);
  EXPECT_EQ(model.GetPeqBand(kInA, 4).freqIndex, dragged.freqIndex - 1);
  EXPECT_EQ(model.GetPeqBand(kInA, 4).gainIndex, dragged.gainIndex + 1);

  // Band 2: a typed gain and Q.
  ChooseBand(window, 1);
  TypeInto(window.findChild<QLineEdit*>("edPeqGain"), "+2.5dB");
  TypeInto(window.findChild<QLineEdit*>("edPeqQ"), "4");
  EXPECT_EQ(model.GetPeqBand(kInA, 1), (PeqBand{145, 101, 40, 0}));  // Q 4.0 is entry 40

  // Crossover: a typed high-pass, a low-pass stepped down and a new slope.
  TypeInto(window.findChild<QLineEdit*>("edLowFrequency"), "63");
  const CrossoverParams before = model.GetCrossover(kInA);
  ClickStep(window.findChild<UpDown*>("udUpFrequency"), false);
  auto* slope = window.findChild<QComboBox*>("cbLowType");
  slope->setFocus();
  QTest::keyClick(slope, Qt::Key_Down);
  EXPECT_EQ(model.GetCrossover(kInA).highPassFreq, FreqToIndex(63.0));
  EXPECT_EQ(model.GetCrossover(kInA).lowPassFreq, before.lowPassFreq - 1);
  EXPECT_EQ(model.GetCrossover(kInA).highPassType, before.highPassType + 1);

  // The EQ bypass of In A, which is linked with In B.
  QTest::mouseClick(window.findChild<BitmapButton*>("vrbEqBypass"), Qt::LeftButton);
  const std::size_t inputWord = kImageLayout.EqBypassMask(kInA);
  EXPECT_EQ(model.GetImage().Word(inputWord) & 0x03, 0x03);
  EXPECT_EQ(plot.Text(), "BYPASS");

  ASSERT_TRUE(ProcessorHoldsTheModel());
  EXPECT_EQ(ProcessorWord(inputWord) & 0x03, 0x03);
  // The linked input took every edit too, and its window shows them once
  // it is opened.
  EXPECT_EQ(model.GetPeqBand(kInB, 1), model.GetPeqBand(kInA, 1));
  EXPECT_EQ(model.GetCrossover(kInB), model.GetCrossover(kInA));
  EqWindow& second = Open(kInB);
  EXPECT_EQ(second.ResponseView()->Text(), "BYPASS");
  EXPECT_EQ(second.BandStore()->GetGainPosition(1), 25);
  EXPECT_EQ(second.findChild<QLineEdit*>("edLowFrequency")->text(),
            window.findChild<QLineEdit*>("edLowFrequency")->text());

  // Switched back from In B's window.
  QTest::mouseClick(second.findChild<BitmapButton*>("vrbEqBypass"), Qt::LeftButton);
  EXPECT_EQ(model.GetImage().Word(inputWord) & 0x03, 0);
  ASSERT_TRUE(ProcessorHoldsTheModel());
  EXPECT_EQ(ProcessorWord(inputWord) & 0x03, 0);
}

TEST_F(InputEqWindowOnline, AConfirmedResetReturnsEveryBandOfTheInputToItsFactorySetting) {
  EqWindow& window = Open(kInB);
  LUnitControl& model = rig.main->UnitControl();
  for (int band : {0, 2, 4}) {
    ChooseBand(window, band);
    TypeInto(window.findChild<QLineEdit*>("edPeqGain"), "-3");
  }
  ChooseBand(window, 3);
  QTest::mouseClick(window.findChild<BitmapButton*>("rzbBypass"), Qt::LeftButton);
  ASSERT_TRUE(ProcessorHoldsTheModel());
  ASSERT_NE(model.GetPeqBand(kInB, 4), model.GetDefaultPeqBand(kInB, 4));
  ASSERT_TRUE(model.GetPeqBypass(kInB, 3));

  // The window's EQ Reset button, then OK in the confirmation.
  QTest::mouseClick(window.findChild<BitmapButton*>("vrbEqReset"), Qt::LeftButton);
  TfmPeqRst& confirmation = *rig.main->Windows().PeqRst();
  ASSERT_TRUE(waitUntil([&] { return confirmation.isVisible(); }));
  QTest::mouseClick(confirmation.okButton(), Qt::LeftButton);
  ASSERT_TRUE(ProcessorHoldsTheModel());
  const SimModel& m = processor.sim.Model();
  const int frequencies[] = {49, 101, 148, 200, 255};
  for (int band = 0; band < 5; ++band) {
    SCOPED_TRACE(band);
    const PeqBand factory{120, uint16_t(frequencies[band]), 25, 0};
    // Both inputs of the group, in the model and in the processor.
    for (int ch : {kInA, kInB}) {
      EXPECT_EQ(model.GetPeqBand(ch, band), factory) << ch;
      EXPECT_FALSE(model.GetPeqBypass(ch, band)) << ch;
      EXPECT_EQ(ProcessorWord(m.PeqBand(ch, band)), factory.gainIndex) << ch;
      EXPECT_EQ(ProcessorWord(m.PeqBand(ch, band) + 2), factory.freqIndex) << ch;
    }
  }
  EXPECT_EQ(window.SelectedBand(), 0);
}

}  // namespace

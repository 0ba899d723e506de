// An output EQ window of the whole editor driven by mouse and keys while a
// simulated processor is connected over TCP: band drags and typed values,
// band type and bypass, focus keys, crossover frequency and slope, the EQ
// bypass of a linked output and the reset of all bands all reach the
// processor's program, which ends equal to the model.
#include "app/dialogs/fm_peq_rst.h"
#include "app/dialogs/small_windows.h"
#include "controls/bitmap_button.h"
#include "device/value_conversions.h"
#include "eq_window_online.h"
#include "eqview/lmy_fft_draw_phase.h"

namespace {

constexpr int kOut1 = model::kInputCount;
constexpr int kOut2 = model::kInputCount + 1;

class EqWindowOnline : public OnlineEqWindowFixture {
 public:
  void SetUp() override {
    // Out 1 leads Out 1 and Out 2.
    const SimModel& m = processor.sim.Model();
    Connect({{m.LinkMask(kOut1), 0x03}, {m.LinkMask(kOut2), 0x00}});
  }

  EqWindow& OpenOut1() { return Open(kOut1); }
};

TEST_F(EqWindowOnline, EditsByMouseAndKeysReachTheProcessor) {
  EqWindow& window = OpenOut1();
  LMyFFTDrawPhase& plot = *window.ResponseView();
  LUnitControl& model = rig.main->UnitControl();
  auto marker = [&](int handle) { return plot.GetBlockPos(handle) + plot.PlotOrigin(); };

  // Band 4 dragged up and right.
  const QPoint band4 = marker(3);
  QTest::mousePress(&plot, Qt::LeftButton, {}, band4);
  QTest::mouseMove(&plot, band4 + QPoint(15, -20));
  QTest::mouseMove(&plot, band4 + QPoint(30, -40));
  QTest::mouseRelease(&plot, Qt::LeftButton, {}, band4 + QPoint(30, -40));
  EXPECT_GT(model.GetPeqBand(kOut1, 3).freqIndex, 161);
  EXPECT_GT(model.GetPeqBand(kOut1, 3).gainIndex, 120);
  // The press gave the focus edit the keys: Right and plus step band 4.
  const PeqBand dragged = model.GetPeqBand(kOut1, 3);
  QWidget* focus = window.findChild<QLineEdit*>("edFocus");
  QTest::keyClick(focus, Qt::Key_Right);
  QTest::keyClick(focus, Qt::Key_Plus);
  EXPECT_EQ(model.GetPeqBand(kOut1, 3).freqIndex, dragged.freqIndex + 1);
  EXPECT_EQ(model.GetPeqBand(kOut1, 3).qIndex, dragged.qIndex + 1);

  // Band 2: a typed gain, a new type (its Q follows), bypass.
  ChooseBand(window, 1);
  TypeInto(window.findChild<QLineEdit*>("edPeqGain"), "-4.5dB");
  auto* types = window.findChild<QComboBox*>("cbPeqType");
  types->setFocus();
  QTest::keyClick(types, Qt::Key_Down);  // Low Shelf
  QTest::mouseClick(window.findChild<BitmapButton*>("rzbBypass"), Qt::LeftButton);
  EXPECT_EQ(model.GetPeqBand(kOut1, 1), (PeqBand{75, 71, 10, 1}));
  EXPECT_TRUE(model.GetPeqBypass(kOut1, 1));

  // Crossover: a typed high-pass and a low-pass slope.
  TypeInto(window.findChild<QLineEdit*>("edLowFrequency"), "80Hz");
  auto* slope = window.findChild<QComboBox*>("cbUpType");
  slope->setFocus();
  QTest::keyClick(slope, Qt::Key_Down);
  EXPECT_EQ(model.GetCrossover(kOut1).highPassFreq, FreqToIndex(80.0));
  EXPECT_EQ(model.GetCrossover(kOut1).lowPassType, 1);

  // The EQ bypass of Out 1, which is linked with Out 2.
  QTest::mouseClick(window.findChild<BitmapButton*>("vrbEqBypass"), Qt::LeftButton);
  EXPECT_EQ(model.GetEqBypassMask(kOut1) & 0x03, 0x03);

  ASSERT_TRUE(ProcessorHoldsTheModel());
  // The linked output took every edit too.
  EXPECT_EQ(model.GetPeqBand(kOut2, 1), model.GetPeqBand(kOut1, 1));
  EXPECT_EQ(model.GetCrossover(kOut2), model.GetCrossover(kOut1));
}

TEST_F(EqWindowOnline, AConfirmedResetReturnsEveryBandOfTheProcessorToItsFactorySetting) {
  EqWindow& window = OpenOut1();
  LUnitControl& model = rig.main->UnitControl();
  for (int band : {0, 3, 6}) {
    ChooseBand(window, band);
    TypeInto(window.findChild<QLineEdit*>("edPeqGain"), "6");
  }
  ASSERT_TRUE(ProcessorHoldsTheModel());
  ASSERT_NE(model.GetPeqBand(kOut1, 6), model.GetDefaultPeqBand(kOut1, 6));

  // The window's EQ Reset button, then OK in the confirmation.
  QTest::mouseClick(window.findChild<BitmapButton*>("vrbEqReset"), Qt::LeftButton);
  TfmPeqRst& confirmation = *rig.main->Windows().PeqRst();
  ASSERT_TRUE(waitUntil([&] { return confirmation.isVisible(); }));
  QTest::mouseClick(confirmation.okButton(), Qt::LeftButton);
  ASSERT_TRUE(ProcessorHoldsTheModel());
  const SimModel& m = processor.sim.Model();
  for (int band = 0; band < 7; ++band) {
    const PeqBand factory = model.GetDefaultPeqBand(kOut1, band);
    EXPECT_EQ(model.GetPeqBand(kOut1, band), factory) << band;
    EXPECT_EQ(SimGetWord(processor.sim.Image(), m.PeqBand(kOut1, band)), factory.gainIndex) << band;
    EXPECT_EQ(SimGetWord(processor.sim.Image(), m.PeqBand(kOut1, band) + 2), factory.freqIndex) << band;
  }
}

}  // namespace

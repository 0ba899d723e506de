// The output EQ window as a whole: loading from the model, what every kind
// of edit sends, the reload marks it leaves, EQ bypass of a link group, the
// reset of all bands, texts, views, and values from a file or the device
// that no list has.
#include <functional>
#include <string>

#include "eq_window_fixture.h"

namespace {

using EqWindowTest = EqWindowFixture;

TEST_F(EqWindowTest, LoadShowsTheModelSelectsBandOneAndSendsNothing) {
  services.uiSyncFlag = true;
  services.model.SetPeqBand(kCh, 0, PeqBand{150, 170, 25, 0}, 0);  // +3.0 dB at 1 kHz
  services.model.SetPeqBand(kCh, 2, PeqBand{60, 71, 40, 2}, 1);    // bypassed high shelf
  CrossoverParams crossover{0, 300, 8, 19};
  services.model.SetHighPass(kCh, crossover);
  services.model.SetLowPass(kCh, crossover);
  services.model.SetEqBypassMask(kCh, 1);
  services.uiSyncFlag = false;
  SelectBand(4);
  const PresetImage before = services.model.GetImage();

  // Through an activation, with sending not suppressed.
  window->SetNeedsReload();
  QEvent activation(QEvent::WindowActivate);
  QApplication::sendEvent(window.get(), &activation);

  EXPECT_TRUE(services.sent.empty());
  EXPECT_EQ(services.model.GetImage().Data(), before.Data());
  EXPECT_EQ(window->SelectedBand(), 0);
  EXPECT_EQ(List("cbPeqBand")->currentText(), " 1");
  EXPECT_EQ(Edit("edPeqFrequency")->text(), "1.00K");
  EXPECT_EQ(Edit("edPeqGain")->text(), "+3.0");
  EXPECT_EQ(Edit("edPeqQ")->text(), "1.70");
  EXPECT_EQ(Edit("edLowFrequency")->text(), "19.7");
  EXPECT_EQ(Edit("edUpFrequency")->text(), "20.16K");
  EXPECT_EQ(List("cbLowType")->currentIndex(), 8);
  EXPECT_EQ(List("cbUpType")->currentIndex(), 19);
  EXPECT_EQ(View().Text(), "BYPASS");
  EXPECT_EQ(Store().GetTypeValue(2), 2);
  EXPECT_TRUE(Store().GetBypassValue(2));
  EXPECT_EQ(window->ResponsePlot().Block(2)->Type, kFlat);  // a bypassed band is flat

  services.uiSyncFlag = true;
  services.model.SetEqBypassMask(kCh, 0);
  services.model.SetHighPass(kCh, CrossoverParams{170, 300, 0, 0});
  services.uiSyncFlag = false;
  window->LoadFromUnitControl(services.model);
  EXPECT_EQ(View().Text(), "");  // no old overlay survives a reload
  EXPECT_EQ(Edit("edLowFrequency")->text(), "1.00K");
  EXPECT_TRUE(services.sent.empty());
}

// Becoming the active window reloads only a marked window, once however
// many marks came before; an unmarked one keeps what it shows, the selected
// band included.
TEST_F(EqWindowTest, AnActivationReloadsOnlyAMarkedWindowAndOnce) {
  auto activate = [this] {
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activation);
  };
  SelectBand(4);
  activate();
  EXPECT_EQ(window->SelectedBand(), 4);
  window->SetNeedsReload();
  window->SetNeedsReload();
  activate();
  EXPECT_EQ(window->SelectedBand(), 0);  // reloaded: band 1 selected
  EXPECT_FALSE(window->NeedsReload());
  SelectBand(2);
  activate();
  EXPECT_EQ(window->SelectedBand(), 2);
  EXPECT_TRUE(services.sent.empty());
}

TEST_F(EqWindowTest, AShelfAboveItsHighestQShowsItsCapAfterALoadWhileTheModelKeepsIt) {
  LoadBands({{0, PeqBand{120, 100, 44, 1}}});  // low shelf, Q 5.0
  EXPECT_EQ(Edit("edPeqQ")->text(), "3.00");
  EXPECT_EQ(ModelBand(0).qIndex, 44);
  EXPECT_TRUE(services.sent.empty());
}

// What one user action sends: count, command and queue flag of each record.
TEST_F(EqWindowTest, EveryEditSendsWhatItStoresAndAReloadSendsNothing) {
  struct Record {
    uint8_t code;
    int queueFlag;
  };
  const struct {
    const char* name;
    std::function<void(EqWindowTest&)> act;
    std::vector<Record> sent;
  } cases[] = {
      {"band gain typed, Enter",
       [](EqWindowTest& t) { Enter(t.Edit("edPeqGain"), "3.5"); },
       {{CMD_PEQ, 0}}},
      // Every commit of a band value stores and sends the band, also when
      // it holds that value already.
      {"band gain Enter, then the focus moves on",
       [](EqWindowTest& t) {
         Enter(t.Edit("edPeqGain"), "3.5");
         Leave(t.Edit("edPeqGain"));
       },
       {{CMD_PEQ, 0}, {CMD_PEQ, 0}}},
      {"band Q refused", [](EqWindowTest& t) { Enter(t.Edit("edPeqQ"), "1.2.3"); }, {}},
      {"band frequency stepped by a key",
       [](EqWindowTest& t) { Key(t.Edit("edFocus"), Qt::Key_Right); },
       {{CMD_PEQ, 0}}},
      {"band Q stepped by its button",
       [](EqWindowTest& t) { t.Steps("udPeqQ")->Click(+1); },
       {{CMD_PEQ, 0}}},
      {"type change that corrects Q",
       [](EqWindowTest& t) { Pick(t.List("cbPeqType"), 1); },
       {{CMD_PEQ, 0}, {CMD_PEQ, 0}}},
      {"band bypass", [](EqWindowTest& t) { t.Button("rzbBypass")->click(); }, {{CMD_PEQ, 0}}},
      {"EQ bypass", [](EqWindowTest& t) { t.Button("vrbEqBypass")->click(); },
       {{CMD_EQ_BYPASS, 0}}},
      {"crossover Enter, then the focus moves on",
       [](EqWindowTest& t) {
         Enter(t.Edit("edLowFrequency"), "80");
         Leave(t.Edit("edLowFrequency"));
       },
       {{CMD_HIGH_PASS, 0}, {CMD_HIGH_PASS, 0}}},
      {"crossover step", [](EqWindowTest& t) { t.Steps("udUpFrequency")->Click(-1); },
       {{CMD_LOW_PASS, 0}}},
      {"crossover slope", [](EqWindowTest& t) { Pick(t.List("cbUpType"), 10); },
       {{CMD_LOW_PASS, 0}}},
      {"reload", [](EqWindowTest& t) { t.window->LoadFromUnitControl(t.services.model); }, {}},
      {"reload by activation",
       [](EqWindowTest& t) {
         t.window->SetNeedsReload();
         QEvent activation(QEvent::WindowActivate);
         QApplication::sendEvent(t.window.get(), &activation);
       },
       {}},
      {"band selected from the list", [](EqWindowTest& t) { t.SelectBand(3); }, {}},
      {"a key that steps nothing", [](EqWindowTest& t) { Key(t.Edit("edFocus"), Qt::Key_PageUp); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EqWindowTest& t = *this;
    t.LoadBands({});
    c.act(t);
    ASSERT_EQ(services.sent.size(), c.sent.size());
    for (std::size_t i = 0; i < c.sent.size(); ++i) {
      EXPECT_EQ(services.sent[i].code, c.sent[i].code) << i;
      EXPECT_EQ(services.sent[i].queueFlag, c.sent[i].queueFlag) << i;
      EXPECT_EQ(services.sent[i].payload[0], kCh) << i;
    }
    DrawPending(*window);
  }
}

TEST_F(EqWindowTest, ResetSendsSevenPairsBandSevenFirstAndKeepsCrossoverAndBypass) {
  for (int band = 0; band < 7; ++band)
    services.model.SetPeqBand(kCh, band, PeqBand{200, 10, 90, 2}, 1);
  services.model.SetHighPass(kCh, CrossoverParams{40, 0, 8, 0});
  services.model.SetEqBypassMask(kCh, 1);
  window->LoadFromUnitControl(services.model);
  SelectBand(5);
  services.sent.clear();
  services.id = 7;

  window->ResetAllBands();

  ASSERT_EQ(services.sent.size(), 14u);
  for (int i = 0; i < 7; ++i) {
    const int band = 6 - i;
    const PeqBand factory = services.model.GetDefaultPeqBand(kCh, band);
    const Bytes payload = PeqPayload(kCh, band, factory, 0);
    SCOPED_TRACE(band);
    for (int k : {0, 1}) {
      const SentRecord& r = services.sent[static_cast<std::size_t>(2 * i + k)];
      EXPECT_EQ(r.deviceId, 7);
      EXPECT_EQ(r.code, CMD_PEQ);
      EXPECT_EQ(r.queueFlag, k == 0 ? 1 : 0);  // the window's own record, then the model's
      EXPECT_EQ(r.payload, payload);
    }
    EXPECT_EQ(ModelBand(band), factory);
    EXPECT_FALSE(services.model.GetPeqBypass(kCh, band));
    EXPECT_EQ(Store().GetFreqPosition(band), factory.freqIndex - 170);
    EXPECT_EQ(Store().GetTypeValue(band), 0);
  }
  EXPECT_EQ(window->SelectedBand(), 0);
  EXPECT_EQ(List("cbPeqBand")->currentText(), " 1");
  EXPECT_EQ(services.model.GetCrossover(kCh).highPassFreq, 40);
  EXPECT_EQ(services.model.GetEqBypassMask(kCh), 1);
  EXPECT_FALSE(window->NeedsReload());
}

TEST_F(EqWindowTest, TheResetButtonAsksForTheConfirmationOfItsChannel) {
  Button("vrbEqReset")->click();
  EXPECT_EQ(services.eqResetRequests, std::vector<int>{kCh});
  EXPECT_TRUE(services.sent.empty());
}

// Outputs 1 to 3 in one group, led by output 1.
class EqLinkedWindowsTest : public EqWindowFixture {
 protected:
  EqLinkedWindowsTest() {
    second = std::make_unique<TfmPeqOut2>(services);
    services.windows.push_back(second.get());
    services.model.SetLinkMask(kCh, 0x07);
    services.model.SetLinkMask(kCh + 1, 0);
    services.model.SetLinkMask(kCh + 2, 0);
    window->LoadFromUnitControl(services.model);
    second->LoadFromUnitControl(services.model);
    services.sent.clear();
  }
  std::unique_ptr<TfmPeqOut2> second;
};

TEST_F(EqLinkedWindowsTest, EqBypassSetsAndClearsTheWholeGroupAndSendsForItsOwnChannel) {
  second->EnsureBuilt();
  BitmapButton* bypass = second->findChild<BitmapButton*>("vrbEqBypass");
  bypass->click();
  EXPECT_EQ(services.model.GetEqBypassMask(kCh), 0x07);
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].code, CMD_EQ_BYPASS);
  EXPECT_EQ(services.sent[0].payload, (Bytes{uint8_t(kCh + 1), 1}));
  EXPECT_EQ(services.sent[0].queueFlag, 0);
  EXPECT_EQ(second->ResponseView()->Text(), "BYPASS");
  EXPECT_TRUE(window->NeedsReload());
  EXPECT_FALSE(second->NeedsReload());

  // Output 1 shows it after its reload, without sending.
  services.sent.clear();
  QEvent activation(QEvent::WindowActivate);
  QApplication::sendEvent(window.get(), &activation);
  EXPECT_EQ(View().Text(), "BYPASS");
  EXPECT_TRUE(services.sent.empty());

  bypass->click();
  EXPECT_EQ(services.model.GetEqBypassMask(kCh), 0);
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].payload, (Bytes{uint8_t(kCh + 1), 0}));
  EXPECT_EQ(second->ResponseView()->Text(), "");
}

// An output whose group, as the link masks stand, lacks its own bit: its EQ
// bypass is switched off in the model as on the screen.
TEST_F(EqWindowTest, EqBypassOffClearsTheOwnBitEvenWhenTheGroupLacksIt) {
  TfmPeqOut2 second(services);
  services.model.SetLinkMask(kCh, 0x01);
  services.model.SetLinkMask(kCh + 1, 0x00);  // its group is output 1's mask
  ASSERT_EQ(services.linkGroupMask(kCh + 1), 0x01);
  second.EnsureBuilt();
  BitmapButton* bypass = second.findChild<BitmapButton*>("vrbEqBypass");
  bypass->click();
  EXPECT_EQ(services.model.GetEqBypassMask(kCh), 0x03);
  bypass->click();
  EXPECT_EQ(services.model.GetEqBypassMask(kCh), 0x00);
  EXPECT_EQ(second.ResponseView()->Text(), "");
}

TEST_F(EqLinkedWindowsTest, WhichEditsLeaveTheWindowsOwnReloadMark) {
  const struct {
    const char* name;
    std::function<void(EqLinkedWindowsTest&)> act;
    bool ownMarkStays;
  } cases[] = {
      {"band edit", [](EqLinkedWindowsTest& t) { Enter(t.Edit("edPeqGain"), "2"); }, false},
      {"band step", [](EqLinkedWindowsTest& t) { t.Steps("udPeqGain")->Click(+1); }, false},
      {"band type", [](EqLinkedWindowsTest& t) { Pick(t.List("cbPeqType"), 4); }, false},
      {"band drag",
       [](EqLinkedWindowsTest& t) {
         const QPoint at = t.MarkerAt(0);
         t.Press(at);
         t.Move(at + QPoint(10, 10));
         t.Release(at + QPoint(10, 10));
       },
       false},
      {"EQ bypass", [](EqLinkedWindowsTest& t) { t.Button("vrbEqBypass")->click(); }, false},
      {"reset", [](EqLinkedWindowsTest& t) { t.window->ResetAllBands(); }, false},
      {"crossover typed", [](EqLinkedWindowsTest& t) { Enter(t.Edit("edUpFrequency"), "5k"); }, true},
      {"crossover step", [](EqLinkedWindowsTest& t) { t.Steps("udLowFrequency")->Click(+1); }, true},
      {"crossover slope", [](EqLinkedWindowsTest& t) { Pick(t.List("cbLowType"), 3); }, true},
      {"crossover drag",
       [](EqLinkedWindowsTest& t) {
         const QPoint at = t.MarkerAt(kLowPassBlock);
         t.Press(at);
         t.Move(at - QPoint(20, 0));
         t.Release(at - QPoint(20, 0));
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The crossover away from the bands, so that each handle stands alone.
    services.model.SetHighPass(kCh, CrossoverParams{20, 260, 3, 3});
    services.model.SetLowPass(kCh, CrossoverParams{20, 260, 3, 3});
    window->LoadFromUnitControl(services.model);
    second->LoadFromUnitControl(services.model);
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activation);
    QApplication::sendEvent(second.get(), &activation);
    services.flags.clear();
    c.act(*this);
    EXPECT_EQ(window->NeedsReload(), c.ownMarkStays);
    EXPECT_TRUE(second->NeedsReload());  // the other window of the group is marked
    ASSERT_FALSE(services.flags.empty());
    EXPECT_EQ(services.flags.back(), (std::pair<std::string, int>{"OutputPeq", kCh}));
    DrawPending(*window);
  }
}

TEST_F(EqWindowTest, CaptionAndTypeListFollowTheLanguageAndKeepTheSelection) {
  LoadBands({{0, PeqBand{120, 170, 10, 4}}});  // high pass
  EXPECT_EQ(window->windowTitle(), "Parametric EQ & Crossover : Out1");
  EXPECT_EQ(List("cbPeqType")->currentText(), "High Pass");
  services.language.SetLanguage(Language::ChineseGB);
  window->UpdateLanguage();
  EXPECT_EQ(window->windowTitle(), services.languageText("SID_OUT_PEQ") + " : Out1");
  EXPECT_EQ(List("cbPeqType")->currentIndex(), 4);
  EXPECT_EQ(List("cbPeqType")->currentText(), services.languageText("SID_EQ_TYPE4"));
  EXPECT_TRUE(services.sent.empty());
  EXPECT_EQ(ModelBand(0).peqType, 4);
}

TEST_F(EqWindowTest, MagnitudeAndPhaseViews) {
  QRadioButton* phase = Child<QRadioButton>("rbShowPhase");
  QRadioButton* magnitude = Child<QRadioButton>("rbShowGain");
  magnitude->click();  // the view shown: nothing changes
  EXPECT_EQ(window->ResponsePlot().GetPhaseMode(), 0);
  LoadBands({{3, PeqBand{180, 170, 25, 0}}});
  const auto magnitudeCurve = window->ResponsePlot().Block(3)->Response;

  phase->click();
  EXPECT_EQ(window->ResponsePlot().GetPhaseMode(), 1);
  EXPECT_EQ(View().NumHorzGrid(), 7);
  EXPECT_EQ(View().YLabel(), QString::fromUtf8("\u00b0"));
  EXPECT_EQ(View().YLabelScale(), 10.0);
  EXPECT_EQ(View().YMax(), 18.0);
  EXPECT_EQ(View().YMin(), -18.0);
  EXPECT_NE(window->ResponsePlot().Block(3)->Response, magnitudeCurve);  // recomputed as phase

  magnitude->click();
  EXPECT_EQ(window->ResponsePlot().GetPhaseMode(), 0);
  EXPECT_EQ(View().NumHorzGrid(), 11);
  EXPECT_EQ(View().YLabel(), "dB");
  EXPECT_EQ(View().YLabelScale(), 1.0);
  EXPECT_EQ(window->ResponsePlot().Block(3)->Response, magnitudeCurve);
  EXPECT_TRUE(services.sent.empty());

  Button("vrbEqShowAll")->click();
  EXPECT_TRUE(View().ParameterDisplay());
  Button("vrbEqShowAll")->click();
  EXPECT_FALSE(View().ParameterDisplay());
}

// A band type or slope from a file or the device that the lists lack is
// drawn flat, selects no list item and is never rewritten as another one.
TEST_F(EqWindowTest, TypesNoListHasAreDrawnFlatAndKept) {
  services.uiSyncFlag = true;
  services.model.SetPeqBand(kCh, 0, PeqBand{150, 170, 25, 9}, 0);
  services.model.SetHighPass(kCh, CrossoverParams{100, 0, 25, 0});
  services.uiSyncFlag = false;
  window->LoadFromUnitControl(services.model);
  EXPECT_TRUE(services.sent.empty());
  EXPECT_EQ(List("cbPeqType")->currentIndex(), -1);
  EXPECT_EQ(List("cbLowType")->currentIndex(), -1);
  for (int block : {0, kHighPassBlock}) {
    for (double v : window->ResponsePlot().Block(block)->Response) ASSERT_EQ(v, 0.0) << block;
  }

  Enter(Edit("edPeqGain"), "-2");  // the band keeps its type
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(ModelBand(0), (PeqBand{100, 170, 25, 9}));
  const QPoint at = MarkerAt(kHighPassBlock);
  Press(at);
  Move(at + QPoint(30, 0));
  Release(at + QPoint(30, 0));
  EXPECT_EQ(services.model.GetCrossover(kCh).highPassType, 25);  // the slope too
  EXPECT_GT(services.model.GetCrossover(kCh).highPassFreq, 100);
  DrawPending(*window);
}

// Codes beyond their ranges, from a file or the device, reach no table: the
// band shows the nearest values it can hold, and loading sends nothing.
TEST_F(EqWindowTest, CodesBeyondTheirRangesAreShownAtTheirLimits) {
  services.uiSyncFlag = true;
  services.model.SetHighPass(kCh, CrossoverParams{400, 65535, 3, 3});
  services.model.SetLowPass(kCh, CrossoverParams{400, 65535, 3, 3});
  services.uiSyncFlag = false;
  LoadBands({{1, PeqBand{500, 400, 200, 6}}});
  SelectBand(1);
  EXPECT_EQ(Edit("edPeqFrequency")->text(), "20.16K");
  EXPECT_EQ(Edit("edPeqGain")->text(), "+12.0");
  EXPECT_EQ(Edit("edPeqQ")->text(), "128.00");
  // The filters stand at the top of the grid too, on the screen only.
  EXPECT_EQ(Edit("edLowFrequency")->text(), "20.16K");
  EXPECT_EQ(Edit("edUpFrequency")->text(), "20.16K");
  for (int block : {kHighPassBlock, kLowPassBlock})
    EXPECT_DOUBLE_EQ(window->ResponsePlot().Block(block)->Frequency, IndexToFreq(300)) << block;
  EXPECT_TRUE(services.sent.empty());
  EXPECT_EQ(services.model.GetCrossover(kCh).lowPassFreq, 65535);
  // A slope chosen keeps the stored frequency; the curve is drawn at the top.
  Pick(List("cbLowType"), 8);
  ASSERT_EQ(Sent(CMD_HIGH_PASS).size(), 1u);
  EXPECT_EQ(Sent(CMD_HIGH_PASS)[0].payload, (Bytes{uint8_t(kCh), 400 & 0xFF, 400 >> 8, 8}));
  EXPECT_DOUBLE_EQ(window->ResponsePlot().Block(kHighPassBlock)->Frequency, IndexToFreq(300));
  services.sent.clear();
  Key(Edit("edFocus"), Qt::Key_Left);  // a step stores codes within the ranges
  EXPECT_EQ(ModelBand(1), (PeqBand{240, 299, 100, 6}));
  Steps("udUpFrequency")->Click(-1);
  EXPECT_EQ(services.model.GetCrossover(kCh).lowPassFreq, 299);
  DrawPending(*window);
}

TEST_F(EqWindowTest, TheWheelChangesNoList) {
  for (const char* name : {"cbPeqBand", "cbPeqType", "cbLowType", "cbUpType"}) {
    QComboBox* list = List(name);
    const int before = list->currentIndex();
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    EXPECT_EQ(list->currentIndex(), before) << name;
  }
  EXPECT_TRUE(services.sent.empty());
}

}  // namespace

namespace {

// The same class serves an input: five bands, the input side's EQ-bypass
// word and the input windows' reload marks.
TEST_F(EqWindowTest, AnInputWindowEditsFiveBandsAndTheInputsBypassWord) {
  EqWindow input(services, EqWindowSetupOf(1));
  input.LoadFromUnitControl(services.model);
  EXPECT_EQ(input.BandCount(), 5);
  EXPECT_EQ(input.windowTitle(), "Parametric EQ & Highpass/Lowpass Filter : InB");
  input.EnsureBuilt();
  auto* bands = input.findChild<QComboBox*>("cbPeqBand");
  ASSERT_EQ(bands->count(), 5);
  services.flags.clear();
  Pick(bands, 4);
  Enter(input.findChild<QLineEdit*>("edPeqGain"), "-6");
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].payload[0], 1);
  EXPECT_EQ(services.sent[0].payload[1], 4);
  EXPECT_EQ(services.model.GetPeqBand(1, 4).gainIndex, 60);
  EXPECT_EQ(services.flags.back(), (std::pair<std::string, int>{"InputPeq", 1}));

  input.findChild<BitmapButton*>("vrbEqBypass")->click();
  EXPECT_EQ(services.model.GetEqBypassMask(0), 0x02);
  EXPECT_EQ(services.model.GetEqBypassMask(kCh), 0);  // the outputs' word stays
  EXPECT_EQ(services.sent.back().payload, (Bytes{1, 1}));

  services.sent.clear();
  input.ResetAllBands();
  EXPECT_EQ(services.sent.size(), 10u);
  EXPECT_EQ(services.sent[0].payload[1], 4);  // band 5 first
}

}  // namespace

// The EQ window's band and crossover values as the user types, steps and
// chooses them: what is stored and sent, what the edits show afterwards,
// and the type/Q rule with the records it costs.
#include <functional>
#include <string>

#include "eq_window_fixture.h"

namespace {

using EqBandsTest = EqWindowFixture;

// Every code's displayed text, committed, stores that code again with one
// record: band frequency, gain and Q, and both crossover frequencies.
TEST_F(EqBandsTest, EveryCodeRoundTripsThroughItsEditWithOneRecord) {
  QLineEdit* frequency = Edit("edPeqFrequency");
  for (int n = 0; n <= 300; ++n) {
    const QString shown = QString::fromStdString(FrequencyEditText(IndexToFreq(n)));
    services.sent.clear();
    Enter(frequency, shown);
    ASSERT_EQ(services.sent.size(), 1u) << n;
    ASSERT_EQ(ModelBand(0).freqIndex, n);
    ASSERT_EQ(frequency->text(), shown);
  }
  QLineEdit* gain = Edit("edPeqGain");
  for (int code = 0; code <= 240; ++code) {
    const QString shown = QString::fromStdString(GainEditText(code - 120));
    services.sent.clear();
    Enter(gain, shown);
    ASSERT_EQ(services.sent.size(), 1u) << code;
    ASSERT_EQ(ModelBand(0).gainIndex, code);
    ASSERT_EQ(gain->text(), shown);
  }
  QLineEdit* q = Edit("edPeqQ");
  for (int code = 0; code <= 100; ++code) {
    const QString shown = QString::fromStdString(QEditText(code));
    services.sent.clear();
    Enter(q, shown);
    ASSERT_EQ(services.sent.size(), 1u) << code;
    ASSERT_EQ(ModelBand(0).qIndex, code);
    ASSERT_EQ(q->text(), shown);
  }
  for (const char* name : {"edLowFrequency", "edUpFrequency"}) {
    QLineEdit* crossover = Edit(name);
    const bool high = std::string(name) == "edLowFrequency";
    for (int n = 0; n <= 300; ++n) {
      const QString shown = QString::fromStdString(FrequencyEditText(IndexToFreq(n)));
      services.sent.clear();
      Enter(crossover, shown);
      ASSERT_EQ(services.sent.size(), 1u) << name << n;
      const CrossoverParams c = services.model.GetCrossover(kCh);
      ASSERT_EQ(high ? c.highPassFreq : c.lowPassFreq, n) << name;
      ASSERT_EQ(crossover->text(), shown);
    }
  }
}

// Typed texts, the band (or filter) at 1 kHz, 0 dB, Q 1.70 before: what the
// edit shows afterwards and what the model holds. A refused text shows the
// stored value again with the caret at its end and sends nothing.
TEST_F(EqBandsTest, TypedValuesAreStoredShownOrRefused) {
  const struct {
    const char* edit;
    const char* typed;
    const char* shown;
    int code;  // the stored code; -1: nothing stored or sent
  } cases[] = {
      {"edPeqFrequency", "25k", "20.16K", 300},
      {"edPeqFrequency", "985", "977.2", 169},
      {"edPeqFrequency", "1.5kHz", "1.52K", 188},
      {"edPeqFrequency", "10", "19.7", 0},
      {"edPeqFrequency", "0.0", "1.00K", -1},
      {"edPeqFrequency", "0", "1.00K", -1},
      {"edPeqFrequency", "Hz100", "1.00K", -1},
      {"edPeqGain", "3.29", "+3.2", 152},
      {"edPeqGain", "-20", "-12.0", 0},
      {"edPeqGain", "-0", "+0.0", 120},
      {"edPeqGain", "3.", "+0.0", -1},
      {"edPeqGain", "--3", "+0.0", -1},
      {"edPeqQ", "0.3", "0.40", 0},
      {"edPeqQ", "200", "128.00", 100},
      {"edPeqQ", "133", "128.00", 100},
      {"edPeqQ", "0,5", "1.70", -1},
      {"edPeqQ", "1k", "1.70", -1},
      {"edLowFrequency", "1,5k", "1.00K", 170},
      {"edLowFrequency", "100Hz", "99.2", 70},
      {"edLowFrequency", "00", "1.00K", -1},
      // The high-pass may stand above the low-pass (at 1 kHz): no order
      // between the two filters is kept.
      {"edLowFrequency", "20000", "20.16K", 300},
      {"edUpFrequency", "-100", "1.00K", -1},
      {"edUpFrequency", "20000", "20.16K", 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
    LoadBands({{0, PeqBand{120, 170, 25, 0}}});
    services.model.SetHighPass(kCh, CrossoverParams{170, 170, 0, 0});
    services.model.SetLowPass(kCh, CrossoverParams{170, 170, 0, 0});
    window->LoadFromUnitControl(services.model);
    services.sent.clear();
    QLineEdit* edit = Edit(c.edit);
    Enter(edit, c.typed);
    EXPECT_EQ(edit->text(), c.shown);
    const std::string name = c.edit;
    const CrossoverParams x = services.model.GetCrossover(kCh);
    const int stored = name == "edPeqFrequency" ? ModelBand(0).freqIndex
                       : name == "edPeqGain"    ? ModelBand(0).gainIndex
                       : name == "edPeqQ"       ? ModelBand(0).qIndex
                       : name == "edLowFrequency" ? x.highPassFreq
                                                  : x.lowPassFreq;
    if (c.code < 0) {
      EXPECT_TRUE(services.sent.empty());
      EXPECT_EQ(edit->cursorPosition(), edit->text().size());
    } else {
      EXPECT_EQ(services.sent.size(), 1u);
      EXPECT_EQ(stored, c.code);
    }
    DrawPending(*window);
  }
}

// Leaving an edit for another control commits it; a switch to another
// window or a popup menu does not, so a half-typed value is never applied.
TEST_F(EqBandsTest, OnlyAFocusMoveWithinTheWindowCommits) {
  QLineEdit* gain = Edit("edPeqGain");
  gain->setText("6");
  Leave(gain, Qt::ActiveWindowFocusReason);
  Leave(gain, Qt::PopupFocusReason);
  EXPECT_TRUE(services.sent.empty());
  EXPECT_EQ(ModelBand(0).gainIndex, 120);
  Leave(gain, Qt::MouseFocusReason);
  EXPECT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(ModelBand(0).gainIndex, 180);
}

// (model's type, Q) then a new type from the list: the Q the band ends
// with, shown in the Q edit, and the PEQ records sent.
TEST_F(EqBandsTest, TypeChangesFollowTheQRule) {
  enum { Peak, LowShelf, HighShelf, LowPass, HighPass, AllPass1, AllPass2 };
  const struct {
    const char* name;
    int stored;
    int qIndex;
    int chosen;
    const char* q;
    int records;
  } cases[] = {
      {"peak, Q 5.0, to low shelf", Peak, 44, LowShelf, "0.71", 2},
      {"peak, Q 1.7, to high pass", Peak, 25, HighPass, "0.71", 2},
      {"low pass to peak", LowPass, 10, Peak, "1.70", 2},
      {"allpass 1 to allpass 2", AllPass1, 10, AllPass2, "1.70", 2},
      {"low shelf, Q 0.71, to allpass 2", LowShelf, 10, AllPass2, "1.70", 2},
      {"peak to peak", Peak, 60, Peak, "12.70", 1},
      {"low shelf at 2.0 to low shelf", LowShelf, 28, LowShelf, "2.00", 1},
      {"peak already at 0.71 to high shelf", Peak, 10, HighShelf, "0.71", 1},
      {"high pass to peak already at 1.7", HighPass, 25, Peak, "1.70", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBands({{2, PeqBand{150, 118, uint8_t(c.qIndex), uint8_t(c.stored)}}});
    SelectBand(2);
    Pick(List("cbPeqType"), c.chosen);
    EXPECT_EQ(Edit("edPeqQ")->text(), c.q);
    ASSERT_EQ(services.sent.size(), std::size_t(c.records));
    for (const SentRecord& r : services.sent) EXPECT_EQ(r.payload, services.sent.back().payload);
    EXPECT_EQ(ModelBand(2).peqType, c.chosen);
    EXPECT_EQ(QEditText(ModelBand(2).qIndex), c.q);
    DrawPending(*window);
  }
}

// A shelf or pass band entered or stepped above Q 3.0 holds 3.0, and the Q
// edit shows the Q the band holds.
TEST_F(EqBandsTest, ShelfAndPassBandsHoldTheirHighestQ) {
  LoadBands({{0, PeqBand{120, 170, 35, 4}}});  // high pass at Q 3.0
  Steps("udPeqQ")->Click(+1);
  EXPECT_EQ(Edit("edPeqQ")->text(), "3.00");
  EXPECT_EQ(ModelBand(0).qIndex, 35);
  ASSERT_FALSE(services.sent.empty());
  EXPECT_EQ(services.sent.back().payload[6], 35);
  Enter(Edit("edPeqQ"), "5");
  EXPECT_EQ(Edit("edPeqQ")->text(), "3.00");
  EXPECT_EQ(ModelBand(0).qIndex, 35);
}

// Keys of the focus edit and the step buttons move the selected band one
// code at a time and stop at the ends; a step at an end still sends.
TEST_F(EqBandsTest, KeysAndStepButtonsStepOneCodeAndStopAtTheEnds) {
  QLineEdit* focus = Edit("edFocus");
  const struct {
    const char* name;
    PeqBand before;
    std::function<void(EqBandsTest&)> act;
    PeqBand after;
    const char* edit;
    const char* shown;
  } cases[] = {
      {"Right", {120, 170, 25, 0}, [&](EqBandsTest&) { Key(focus, Qt::Key_Right); },
       {120, 171, 25, 0}, "edPeqFrequency", "1.02K"},
      {"Shift+Right", {120, 170, 25, 0},
       [&](EqBandsTest&) { Key(focus, Qt::Key_Right, Qt::ShiftModifier); }, {120, 171, 25, 0},
       "edPeqFrequency", "1.02K"},
      {"Right at the top", {120, 300, 25, 0}, [&](EqBandsTest&) { Key(focus, Qt::Key_Right); },
       {120, 300, 25, 0}, "edPeqFrequency", "20.16K"},
      {"Left at the bottom", {120, 0, 25, 0}, [&](EqBandsTest&) { Key(focus, Qt::Key_Left); },
       {120, 0, 25, 0}, "edPeqFrequency", "19.7"},
      {"Down across 0 dB", {121, 170, 25, 0}, [&](EqBandsTest&) { Key(focus, Qt::Key_Down); },
       {120, 170, 25, 0}, "edPeqGain", "+0.0"},
      {"Down below 0 dB", {120, 170, 25, 0}, [&](EqBandsTest&) { Key(focus, Qt::Key_Down); },
       {119, 170, 25, 0}, "edPeqGain", "-0.1"},
      {"Up at +12 dB", {240, 170, 25, 0}, [&](EqBandsTest&) { Key(focus, Qt::Key_Up); },
       {240, 170, 25, 0}, "edPeqGain", "+12.0"},
      {"plus", {120, 170, 25, 0}, [&](EqBandsTest&) { Key(focus, Qt::Key_Plus); },
       {120, 170, 26, 0}, "edPeqQ", "1.80"},
      {"equals (the plus key)", {120, 170, 25, 0}, [&](EqBandsTest&) { Key(focus, Qt::Key_Equal); },
       {120, 170, 26, 0}, "edPeqQ", "1.80"},
      {"minus at the bottom", {120, 170, 0, 0}, [&](EqBandsTest&) { Key(focus, Qt::Key_Minus); },
       {120, 170, 0, 0}, "edPeqQ", "0.40"},
      {"frequency button up", {120, 169, 25, 0},
       [](EqBandsTest& t) { t.Steps("udPeqFrequency")->Click(+1); }, {120, 170, 25, 0},
       "edPeqFrequency", "1.00K"},
      {"gain button down", {120, 170, 25, 0},
       [](EqBandsTest& t) { t.Steps("udPeqGain")->Click(-1); }, {119, 170, 25, 0}, "edPeqGain",
       "-0.1"},
      {"Q button up at 128", {120, 170, 100, 0}, [](EqBandsTest& t) { t.Steps("udPeqQ")->Click(+1); },
       {120, 170, 100, 0}, "edPeqQ", "128.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBands({{3, c.before}});
    SelectBand(3);
    c.act(*this);
    EXPECT_EQ(ModelBand(3), c.after);
    EXPECT_EQ(Edit(c.edit)->text(), c.shown);
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0].payload, PeqPayload(kCh, 3, c.after, 0));
    EXPECT_EQ(ModelBand(0), services.model.GetDefaultPeqBand(kCh, 0));  // only the selected band
    DrawPending(*window);
  }
}

TEST_F(EqBandsTest, CrossoverStepsStopAtTheEndsAndDrawOnceFromTheirTimer) {
  services.model.SetHighPass(kCh, CrossoverParams{169, 300, 3, 3});
  services.model.SetLowPass(kCh, CrossoverParams{169, 300, 3, 3});
  window->LoadFromUnitControl(services.model);
  services.sent.clear();
  const auto before = window->ResponsePlot().Block(kHighPassBlock)->Response;
  UpDown* low = Steps("udLowFrequency");
  low->Click(-1);
  low->Click(+1);
  low->Click(+1);  // 169 -> 168 -> 169 -> 170
  EXPECT_EQ(Edit("edLowFrequency")->text(), "1.00K");
  EXPECT_EQ(services.model.GetCrossover(kCh).highPassFreq, 170);
  EXPECT_EQ(Sent(CMD_HIGH_PASS).size(), 3u);
  EXPECT_EQ(window->ResponsePlot().Block(kHighPassBlock)->Response, before);  // not drawn yet
  DrawPending(*window);
  EXPECT_DOUBLE_EQ(window->ResponsePlot().Block(kHighPassBlock)->Frequency, IndexToFreq(170));
  low->Click(-1);
  EXPECT_EQ(Edit("edLowFrequency")->text(), " 977.2");  // a step below 1 kHz: with a blank

  Steps("udUpFrequency")->Click(+1);  // at the top: stays, still sent
  EXPECT_EQ(Edit("edUpFrequency")->text(), "20.16K");
  ASSERT_EQ(Sent(CMD_LOW_PASS).size(), 1u);
  EXPECT_EQ(Sent(CMD_LOW_PASS)[0].payload, (Bytes{uint8_t(kCh), 300 & 0xFF, 300 >> 8, 3}));

  // Its text with the blank is no value: committing it shows it without.
  services.sent.clear();
  Leave(Edit("edLowFrequency"));
  EXPECT_EQ(Edit("edLowFrequency")->text(), "977.2");
  EXPECT_TRUE(services.sent.empty());
  DrawPending(*window);
}

TEST_F(EqBandsTest, ABandBypassIsSentAndDrawnFlatWithItsMarkerAtItsGain) {
  LoadBands({{1, PeqBand{170, 100, 25, 0}}});
  SelectBand(1);
  Button("rzbBypass")->click();
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].payload, PeqPayload(kCh, 1, PeqBand{170, 100, 25, 0}, 1));
  EXPECT_TRUE(services.model.GetPeqBypass(kCh, 1));
  DrawPending(*window);
  for (double v : window->ResponsePlot().Block(1)->Response) ASSERT_EQ(v, 0.0);
  const PlotPage page = window->CurrentPlotPage();
  EXPECT_NEAR(View().GetBlockPos(1).y(), (page.yMax - 5.0) / (page.yMax - page.yMin) * page.height, 1.0);
  Button("rzbBypass")->click();
  EXPECT_EQ(services.sent.back().payload[8], 0);
  DrawPending(*window);
  EXPECT_NE(window->ResponsePlot().Block(1)->Response[2000], 0.0);
}

}  // namespace

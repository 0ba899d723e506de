// The EQ window's response plot as an editing surface, on the window's own
// page: which handle a press takes (and which one wins where they overlap),
// the hover cursor, what a drag stores and sends, where it stops, and that a
// burst of moves is drawn once.
#include "eq_window_fixture.h"

namespace {

class EqPlotTest : public EqWindowFixture {
 protected:
  // Band 4 (index 3) at 1 kHz and +5 dB; the crossover far from the bands.
  EqPlotTest() {
    services.model.SetHighPass(kCh, CrossoverParams{5, 295, 3, 3});
    services.model.SetLowPass(kCh, CrossoverParams{5, 295, 3, 3});
    LoadBands({{3, PeqBand{170, 170, 25, 0}}});
  }
};

TEST_F(EqPlotTest, APressTakesAHandleWithinItsZone) {
  const QPoint marker = MarkerAt(3);
  const struct {
    const char* name;
    QPoint at;
    Qt::MouseButton button;
    int handle;
  } cases[] = {
      {"on the marker", marker, Qt::LeftButton, 3},
      {"4 columns right", marker + QPoint(4, 0), Qt::LeftButton, 3},
      {"4 columns left", marker - QPoint(4, 0), Qt::LeftButton, 3},
      {"5 columns right", marker + QPoint(5, 0), Qt::LeftButton, -1},
      {"5 columns left", marker - QPoint(5, 0), Qt::LeftButton, -1},
      {"at +6 dB", PointAt(View().GetBlockPos(3).x(), 6.0), Qt::LeftButton, 3},
      {"at +3.5 dB", PointAt(View().GetBlockPos(3).x(), 3.5), Qt::LeftButton, 3},
      {"at +7 dB", PointAt(View().GetBlockPos(3).x(), 7.0), Qt::LeftButton, -1},
      {"at +2.5 dB", PointAt(View().GetBlockPos(3).x(), 2.5), Qt::LeftButton, -1},
      {"right button on the marker", marker, Qt::RightButton, -1},
      {"middle button on the marker", marker, Qt::MiddleButton, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectBand(0);
    Press(c.at, c.button);
    EXPECT_EQ(window->DragHandle(), c.handle);
    EXPECT_EQ(window->SelectedBand(), c.handle == -1 ? 0 : c.handle);
    Release(c.at);
    EXPECT_EQ(window->DragHandle(), -1);
  }
  EXPECT_TRUE(services.sent.empty());  // pressing and releasing changes no value
}

TEST_F(EqPlotTest, TheHoverCursorShowsExactlyWhereAPressTakesAHandle) {
  const QPoint marker = MarkerAt(3);
  for (int dx = -7; dx <= 7; ++dx) {
    for (double db : {2.5, 3.5, 5.0, 6.0, 7.0}) {
      const QPoint at = PointAt(View().GetBlockPos(3).x() + dx, db);
      Move(at);
      const bool cross = View().cursor().shape() == Qt::CrossCursor;
      Press(at);
      const bool taken = window->DragHandle() == 3;
      Release(at);
      Move(marker + QPoint(100, 100));  // away, so that the next move counts
      EXPECT_EQ(cross, taken) << dx << " " << db;
    }
  }
  Move(marker);
  EXPECT_EQ(View().cursor().shape(), Qt::CrossCursor);
  Move(marker + QPoint(0, 60));
  EXPECT_EQ(View().cursor().shape(), Qt::ArrowCursor);
}

// Where handles overlap: the low-pass before the high-pass, either before
// any band, and of several bands the lowest, each selected in turn.
TEST_F(EqPlotTest, OverlappingHandlesLowPassThenHighPassThenTheLowestBand) {
  LoadBands({{1, PeqBand{120, 170, 25, 0}}, {3, PeqBand{120, 170, 25, 0}}});
  services.model.SetHighPass(kCh, CrossoverParams{170, 170, 3, 3});
  services.model.SetLowPass(kCh, CrossoverParams{170, 170, 3, 3});
  window->LoadFromUnitControl(services.model);
  services.sent.clear();
  SelectBand(5);
  Edit("edPeqGain")->setFocus();
  const QPoint at = MarkerAt(3);
  ASSERT_EQ(MarkerAt(kLowPassBlock), at);

  Press(at);
  EXPECT_EQ(window->DragHandle(), kLowPassBlock);
  EXPECT_EQ(window->SelectedBand(), 5);  // no band selected
  EXPECT_TRUE(Edit("edPeqGain")->hasFocus());  // the focus stays
  Release(at);
  EXPECT_TRUE(services.sent.empty());

  services.model.SetLowPass(kCh, CrossoverParams{170, 295, 3, 3});
  window->LoadFromUnitControl(services.model);
  services.sent.clear();
  SelectBand(5);
  Press(at);
  EXPECT_EQ(window->DragHandle(), kHighPassBlock);
  EXPECT_EQ(window->SelectedBand(), 5);
  Release(at);

  services.model.SetHighPass(kCh, CrossoverParams{5, 295, 3, 3});
  window->LoadFromUnitControl(services.model);
  services.sent.clear();
  Press(at);
  EXPECT_EQ(window->DragHandle(), 1);
  EXPECT_EQ(window->SelectedBand(), 1);
  EXPECT_EQ(List("cbPeqBand")->currentText(), " 2");
  EXPECT_TRUE(Edit("edFocus")->hasFocus());  // the keys now step band 2
  Release(at);
  // The gain edit, left for the plot, committed the band it showed (band 1,
  // unchanged) once; the press and release themselves change nothing.
  ASSERT_EQ(services.sent.size(), 1u);
  EXPECT_EQ(services.sent[0].payload, PeqPayload(kCh, 0, ModelBand(0), 0));
}

// Each move stores and sends the band; the curve is computed once, after
// the moves, with the last values.
TEST_F(EqPlotTest, SeveralMovesSendSeveralRecordsAndAreDrawnOnce) {
  const QPoint start = MarkerAt(3);
  const auto before = window->ResponsePlot().Block(3)->Response;
  Press(start);
  for (int step = 1; step <= 3; ++step) Move(start + QPoint(12 * step, 10 * step));
  Move(start + QPoint(36, 30));  // the same position again: nothing
  ASSERT_EQ(Sent(CMD_PEQ).size(), 3u);
  EXPECT_TRUE(window->BandCurveTimer()->isActive());
  EXPECT_EQ(window->ResponsePlot().Block(3)->Response, before);  // nothing computed yet
  const PeqBand last = ModelBand(3);
  EXPECT_EQ(services.sent.back().payload, PeqPayload(kCh, 3, last, 0));
  EXPECT_EQ(Edit("edPeqFrequency")->text(),
            QString::fromStdString(FrequencyEditText(IndexToFreq(last.freqIndex))));
  EXPECT_EQ(Edit("edPeqGain")->text(), QString::fromStdString(GainEditText(last.gainIndex - 120)));

  DrawPending(*window);
  FilterBlock expected;
  expected.SetFilter(IndexToGain(last.gainIndex), static_cast<float>(IndexToFreq(last.freqIndex)),
                     static_cast<float>(QTable[25]), kPeaking);
  EXPECT_EQ(window->ResponsePlot().Block(3)->Response, expected.Response);
  Release(start + QPoint(36, 30));
  EXPECT_EQ(last.qIndex, 25);
  EXPECT_EQ(last.peqType, 0);
}

TEST_F(EqPlotTest, ADraggedBandStopsAtTheGridsEndsAndTwelveDecibels) {
  const PlotPage page = window->CurrentPlotPage();
  const QPoint start = MarkerAt(3);
  const struct {
    const char* name;
    QPoint to;
    int freqIndex;  // -1: not checked
    int gainIndex;
  } cases[] = {
      {"past the left edge", QPoint(-400, start.y()), 0, -1},
      {"past the right edge", QPoint(page.originX + page.width + 400, start.y()), 300, -1},
      {"above the top", QPoint(start.x(), -300), -1, 240},
      {"below the bottom", QPoint(start.x(), 2000), -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBands({{3, PeqBand{170, 170, 25, 0}}});
    Press(MarkerAt(3));
    Move(c.to);
    Release(c.to);
    ASSERT_EQ(Sent(CMD_PEQ).size(), 1u);
    if (c.freqIndex >= 0) {
      EXPECT_EQ(ModelBand(3).freqIndex, c.freqIndex);
    }
    if (c.gainIndex >= 0) {
      EXPECT_EQ(ModelBand(3).gainIndex, c.gainIndex);
    }
    DrawPending(*window);
  }
}

// A band below 0 dB follows the pointer exactly, like one above it.
TEST_F(EqPlotTest, ABandBelowZeroFollowsThePointer) {
  LoadBands({{3, PeqBand{90, 170, 25, 3}}});  // -3.0 dB low pass, bypassed below
  services.model.SetPeqBand(kCh, 3, PeqBand{90, 170, 25, 3}, 1);
  window->LoadFromUnitControl(services.model);
  services.sent.clear();
  const int column = View().GetBlockPos(3).x();
  Press(PointAt(column, -3.0));
  ASSERT_EQ(window->DragHandle(), 3);
  const PlotPage page = window->CurrentPlotPage();
  // A row whose level lies between two tenths: the gain is cut toward 0 dB.
  const int row = page.originY + page.height * 2 / 3;  // about -6 dB
  const double level = page.yMax - (row - page.originY) * (page.yMax - page.yMin) / page.height;
  Move(QPoint(page.originX + column, row));
  const int tenths = static_cast<int>(level * 10);  // toward 0
  EXPECT_EQ(ModelBand(3).gainIndex, 120 + tenths);
  // Type, Q and bypass stay as they were.
  EXPECT_EQ(ModelBand(3).peqType, 3);
  EXPECT_EQ(ModelBand(3).qIndex, 25);
  EXPECT_TRUE(services.model.GetPeqBypass(kCh, 3));
  EXPECT_EQ(services.sent.back().payload[8], 1);
  Release(QPoint(page.originX + column, row));
  DrawPending(*window);
}

TEST_F(EqPlotTest, ADraggedCrossoverHandleMovesItsFrequencyAndKeepsItsSlope) {
  const PlotPage page = window->CurrentPlotPage();
  const QPoint hpf = MarkerAt(kHighPassBlock);
  Press(hpf);
  ASSERT_EQ(window->DragHandle(), kHighPassBlock);
  EXPECT_EQ(window->SelectedBand(), 0);  // no band selected
  Move(QPoint(page.originX - 50, hpf.y()));
  EXPECT_EQ(Edit("edLowFrequency")->text(), " 19.7");
  Move(QPoint(page.originX + page.width + 50, hpf.y() + 40));
  EXPECT_EQ(Edit("edLowFrequency")->text(), "20.16K");
  Release(hpf);
  ASSERT_EQ(Sent(CMD_HIGH_PASS).size(), 2u);
  EXPECT_EQ(Sent(CMD_HIGH_PASS)[0].payload, (Bytes{uint8_t(kCh), 0, 0, 3}));
  EXPECT_EQ(Sent(CMD_HIGH_PASS)[1].payload, (Bytes{uint8_t(kCh), 300 & 0xFF, 300 >> 8, 3}));
  EXPECT_EQ(services.model.GetCrossover(kCh).lowPassFreq, 295);  // the other side stays
  EXPECT_TRUE(Sent(CMD_PEQ).empty());
  DrawPending(*window);
  EXPECT_DOUBLE_EQ(window->ResponsePlot().Block(kHighPassBlock)->Frequency, 20160.0);
}

// A press on a band's handle takes the focus from the edit that held it.
// What was typed there is committed first, to the band or filter it was
// typed for; then the pressed band is selected and shown.
TEST_F(EqPlotTest, APressOnAHandleCommitsTheTypedValueBeforeSelecting) {
  const struct {
    const char* edit;
    const char* typed;
    uint8_t code;  // the record the commit sends
    Bytes payload;
  } cases[] = {
      {"edPeqGain", "6", CMD_PEQ, PeqPayload(kCh, 0, PeqBand{180, 31, 25, 0}, 0)},
      {"edPeqFrequency", "2k", CMD_PEQ, PeqPayload(kCh, 0, PeqBand{120, 200, 25, 0}, 0)},
      {"edLowFrequency", "100", CMD_HIGH_PASS, Bytes{uint8_t(kCh), 70, 0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    LoadBands({{0, PeqBand{120, 31, 25, 0}}, {3, PeqBand{170, 170, 25, 0}}});
    QLineEdit* edit = Edit(c.edit);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    edit->setText(c.typed);  // typed, no Enter
    Press(MarkerAt(3));
    EXPECT_TRUE(Edit("edFocus")->hasFocus());
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0].code, c.code);
    EXPECT_EQ(services.sent[0].payload, c.payload);
    EXPECT_EQ(window->DragHandle(), 3);
    EXPECT_EQ(window->SelectedBand(), 3);
    EXPECT_EQ(Edit("edPeqGain")->text(), "+5.0");  // the pressed band is shown
    Release(MarkerAt(3));
    EXPECT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(ModelBand(3).gainIndex, 170);
    DrawPending(*window);
    // The plot highlights the band selected, not the one committed.
    EXPECT_FLOAT_EQ(View().ShownBandFrequency(), static_cast<float>(IndexToFreq(170)));
  }
}

}  // namespace

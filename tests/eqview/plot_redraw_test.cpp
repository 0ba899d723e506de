// What the response plot keeps between redraws (its grid and axes, its axis
// labels) always matches what it would draw from scratch, and a plot draws
// nothing before its first paint yet shows everything given to it then.
#include <gtest/gtest.h>

#include <functional>

#include "eqview/eq_plot_form.h"
#include "plot_fixture.h"

namespace {

const std::vector<double> kBump = PeakCurve(1000, 9, 2);

TEST(PlotRedraw, TheKeptGridFollowsEveryPropertyItIsDrawnFrom) {
  const struct {
    const char* name;
    std::function<void(LMyFFTDrawPhase&)> change;
  } cases[] = {
      {"grid colour", [](LMyFFTDrawPhase& p) { p.SetGridColor(QColor(200, 0, 0)); }},
      {"axis colour", [](LMyFFTDrawPhase& p) { p.SetAxisColor(QColor(0, 200, 0)); }},
      {"background", [](LMyFFTDrawPhase& p) { p.SetColor(QColor(0, 0, 90)); }},
      {"vertical range", [](LMyFFTDrawPhase& p) { p.SetYMax(30); }},
      {"horizontal range", [](LMyFFTDrawPhase& p) { p.SetXMin(1500); }},
      {"horizontal grid lines", [](LMyFFTDrawPhase& p) { p.SetNumHorzGrid(7); }},
      {"no vertical grid", [](LMyFFTDrawPhase& p) { p.SetShowVertGrid(false); }},
      {"tick length", [](LMyFFTDrawPhase& p) { p.SetHorzTickLength(12); }},
      {"axis style", [](LMyFFTDrawPhase& p) { p.SetAxisStyle(TMyAxisStyle::LB); }},
      {"a smaller control", [](LMyFFTDrawPhase& p) {
         p.resize(500, 260);
         p.Paint();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A plot that has drawn its page before, and one that never has.
    auto kept = MakeEqPlot();
    kept->FFTDraw(kBump.data(), 4096, 12, QColor(128, 0, 128), TMyPlotStyle::Line);
    c.change(*kept);
    kept->FFTDraw(kBump.data(), 4096, 12, QColor(128, 0, 128), TMyPlotStyle::Line);

    auto fresh = std::make_unique<LMyFFTDrawPhase>();
    ApplyEqPlotForm(*fresh);
    c.change(*fresh);
    fresh->Paint();
    fresh->FFTDraw(kBump.data(), 4096, 12, QColor(128, 0, 128), TMyPlotStyle::Line);
    EXPECT_EQ(kept->PlotPage().Bitmap, fresh->PlotPage().Bitmap);
  }
}

TEST(PlotRedraw, AxisLabelsFollowRangesThatAutoscalingMoves) {
  auto plot = MakeEqPlot();
  plot->SetYAutoScale(true);
  const std::vector<double> small(4096, 3.0), large(4096, 300.0);
  plot->FFTDraw(small.data(), 4096, 12, Qt::red, TMyPlotStyle::Line);
  const QImage smallLabels = plot->YLabelPage().Bitmap.copy();
  plot->FFTDraw(large.data(), 4096, 12, Qt::red, TMyPlotStyle::Line);
  EXPECT_NE(plot->YLabelPage().Bitmap, smallLabels);
  plot->FFTDraw(small.data(), 4096, 12, Qt::red, TMyPlotStyle::Line);
  EXPECT_EQ(plot->YLabelPage().Bitmap, smallLabels);
  // A range set from outside is labelled at once, curves or not.
  plot->SetYAutoScale(false);
  plot->SetYMax(40);
  const QImage setLabels = plot->YLabelPage().Bitmap.copy();
  EXPECT_NE(setLabels, smallLabels);
  plot->FFTDraw(small.data(), 4096, 12, Qt::red, TMyPlotStyle::Line);
  EXPECT_EQ(plot->YLabelPage().Bitmap, setLabels);
}

TEST(PlotRedraw, NothingIsDrawnBeforeTheFirstPaintWhichShowsEverything) {
  TestApp();
  auto plot = std::make_unique<LMyFFTDrawPhase>();
  ApplyEqPlotForm(*plot);
  plot->FFTDraw(kBump.data(), 4096, 12, QColor(0, 0, 255), TMyPlotStyle::Line);
  plot->DrawBlock(5.0, DomainOf(1000), QColor(255, 0, 0), 3, false, 1);
  plot->UpdateCurvePage();
  EXPECT_TRUE(plot->Surface().isNull());
  // Markers are placed all the same: the window's pointer needs them.
  const QPoint marker = plot->GetBlockPos(3);
  EXPECT_EQ(marker.x(), static_cast<int>(plot->ScreenX(DomainOf(1000))));

  plot->Paint();
  auto painted = MakeEqPlot();
  painted->FFTDraw(kBump.data(), 4096, 12, QColor(0, 0, 255), TMyPlotStyle::Line);
  painted->DrawBlock(5.0, DomainOf(1000), QColor(255, 0, 0), 3, false, 1);
  painted->UpdateCurvePage();
  EXPECT_EQ(plot->Surface(), painted->Surface());
  EXPECT_EQ(plot->GetBlockPos(3), marker);
}

}  // namespace

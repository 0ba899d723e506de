// Renders the plot as an EQ window shows it, fed by the response calculator,
// and probes the picture. Set EQVIEW_PNG_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <QDir>

#include "eqview/filter_block.h"
#include "eqview/plot.h"
#include "plot_fixture.h"

namespace {

struct RenderedPlot {
  std::unique_ptr<LMyFFTDrawPhase> graph = MakeEqPlot();
  Plot plot{graph.get()};

  explicit RenderedPlot(uint8_t phaseMode = 0) {
    plot.SetPhaseMode(phaseMode);
    plot.Block(0)->SetFilter(6, 1000, 2, kPeaking);
    plot.Block(1)->SetFilter(-6, 200, 1, kPeaking);
    plot.Block(2)->SetFilter(4, 8000, 0.71, kHighShelf);
    plot.Block(10)->SetCrossover(0, 60, 0.05, kXoverHighPass2, 1.4142f, 0);
    plot.DrawBlock(0, 6, 1);
    plot.DrawBlock(1, -6, 1);
    plot.DrawBlock(2, 4, 1);
    plot.DrawBlock(10, 0, 3);
    plot.ShowBand(0, 0, 6, 2, true);
    plot.DrawSum(0);
    graph->UpdateCurvePage();
  }
  void Save(const char* name) const {
    if (const char* dir = std::getenv("EQVIEW_PNG_DIR")) graph->Surface().save(QDir(dir).filePath(name));
  }
  // Level of the selected band's curve (block 0) and of the total at a
  // surface column.
  double BandLevelAt(int column) const { return LevelAt(0, column); }
  double TotalLevelAt(int column) const { return LevelAt(Plot::TotalBlock, column); }
  double LevelAt(int block, int column) const {
    const double x = graph->PlotX(column);
    return plot.Block(block)->Response[static_cast<std::size_t>(x)];
  }
  QPoint ToSurface(double x, double y) const {
    return graph->PlotOrigin() +
           QPoint(static_cast<int>(graph->ScreenX(x)), static_cast<int>(graph->ScreenY(y)));
  }
};

TEST(PlotRender, EqWindowPictureHasBackgroundZeroLineCurveAndFill) {
  RenderedPlot r;
  r.Save("eq_plot_magnitude.png");
  const QImage& img = r.graph->Surface();
  ASSERT_EQ(img.size(), QSize(595, 301));
  const QPoint o = r.graph->PlotOrigin();
  const int h = r.graph->GetPlotHeight();

  // Background: the right margin, and inside the plot far from everything.
  EXPECT_EQ(PixelAt(img, 590, 150), 0x000000u);
  const QPoint empty = r.ToSurface(DomainOf(25000), -13.5);
  EXPECT_EQ(PixelAt(img, empty.x(), empty.y()), 0x000000u);
  // The selected band (1 kHz, +6 dB) writes its text from 20 columns left of
  // its marker to about 50 right of it; the probes near it stay clear of that.
  const QPoint m = o + r.graph->GetBlockPos(0);
  // The 0 dB line in the axis colour, at row trunc(H / 2), right of the text
  // where the band's curve and the total run above it.
  const int lineColumn = m.x() + 70;
  ASSERT_GT(r.BandLevelAt(lineColumn), 0.4);
  ASSERT_GT(r.TotalLevelAt(lineColumn), 0.4);
  EXPECT_EQ(PixelAt(img, lineColumn, o.y() + h / 2), 0x585858u);
  // The summed curve (purple, SumColours[0]) passes through its point at 150 Hz.
  const int i150 = static_cast<int>(DomainOf(150));
  const QPoint c = r.ToSurface(i150, r.plot.Block(12)->Response[i150]);
  bool curveSeen = false;
  for (int dy = -1; dy <= 1; ++dy) curveSeen |= PixelAt(img, c.x(), c.y() + dy) == 0x800080u;
  EXPECT_TRUE(curveSeen);
  // The selected band's translucent fill between its curve and 0 dB, left of
  // its text, on a pixel where the plot page itself is black: grey 128 at
  // alpha 30 over black, once.
  const int fillColumn = m.x() - 40;
  const double bandLevel = r.BandLevelAt(fillColumn);
  ASSERT_GT(bandLevel, 1.0);
  const int fillRow = o.y() + static_cast<int>(r.graph->ScreenY(bandLevel / 2));
  ASSERT_EQ(PixelAt(r.graph->PlotPage().Bitmap, fillColumn - o.x(), fillRow - o.y()), 0u);
  EXPECT_EQ(PixelAt(img, fillColumn, fillRow), 0x0F0F0Fu);
  // The band marker, red, at its place.
  EXPECT_EQ(PixelAt(img, m.x(), m.y() - 3), 0xFF0000u);
}

TEST(PlotRender, PhaseViewLabelsInDegrees) {
  RenderedPlot r(1);
  LMyFFTDrawPhase& g = *r.graph;
  g.SetNumHorzGrid(7);
  g.SetNumHorzGrid(7);
  g.SetYLabel(QString::fromUtf8("\u00b0"));
  g.SetYLabelScale(10.0);
  g.SetYMax(18);
  g.SetYMin(-18);
  r.plot.DrawSum(0);
  g.UpdateCurvePage();
  r.Save("eq_plot_phase.png");
  ASSERT_EQ(g.YAxisLabels().size(), 5u);
  // The label page holds text in the axis-label colour.
  bool ink = false;
  const QImage& labels = g.YLabelPage().Bitmap;
  for (int y = 0; y < labels.height() && !ink; ++y)
    for (int x = 0; x < labels.width() && !ink; ++x) ink = PixelAt(labels, x, y) != 0;
  EXPECT_TRUE(ink);
}

}  // namespace

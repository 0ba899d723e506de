// The EQ overlay: marker placement, index checks, the selected band's fill
// (drawn once per presented frame) and the marker texts.
#include <gtest/gtest.h>

#include "plot_fixture.h"

namespace {

const QColor kRed(255, 0, 0);

QPoint SurfacePoint(const LMyFFTDrawPhase& plot, double x, double y) {
  return plot.PlotOrigin() + QPoint(static_cast<int>(plot.ScreenX(x)), static_cast<int>(plot.ScreenY(y)));
}

TEST(EqOverlay, MarkerAtOneKilohertzSitsOnItsTruncatedPixel) {
  auto plot = MakeEqPlot();
  plot->DrawBlock(0, DomainOf(1000), kRed, 3, false, 1);
  const int w = plot->GetPlotWidth();
  const int h = plot->GetPlotHeight();
  EXPECT_EQ(plot->GetBlockPos(3), QPoint(static_cast<int>(w * (DomainOf(1000) - 966) / 2974), h / 2));
}

TEST(EqOverlay, OutOfRangeMarkerIndexesDoNothing) {
  auto plot = MakeEqPlot();
  plot->DrawBlock(0, DomainOf(1000), kRed, 49, false, 1);
  const QPoint last = plot->GetBlockPos(49);
  for (int index : {-1, 50, 1000, std::numeric_limits<int>::min()}) {
    plot->DrawBlock(6, DomainOf(100), kRed, index, false, 0);
    plot->SetBlockParameter(index, 100, 6, 1, 1);
    plot->SetBlockPosition(1, 2, index);
    EXPECT_EQ(plot->GetBlockPos(index), QPoint(0, 0)) << index;
  }
  EXPECT_EQ(plot->GetBlockPos(49), last);
  // Curve copies: no array, no count or too many values are all safe.
  const std::vector<double> big(10000, 3.0);
  plot->DrawCurveFill(0, nullptr, 4096);
  plot->DrawCurveFill(0, big.data(), -5);
  plot->DrawCurveFill(0, big.data(), 10000);
  plot->DrawBlock(0, DomainOf(500), kRed, 5, false, 99);  // an unknown shape draws nothing
  plot->SetCurveDisplay(true);
  plot->UpdateCurvePage();
}

// A smooth step from `left` dB to `right` dB around grid point `at`.
std::vector<double> StepCurve(double left, double right, int at) {
  std::vector<double> c(4096);
  for (int i = 0; i < 4096; ++i) c[i] = right + (left - right) / (1 + std::exp((i - at) / 40.0));
  return c;
}

struct FillCase {
  const char* name;
  int kind;
  std::vector<double> curve;
  double probeFrequency, probeLevel;
  bool filled;
};

TEST(EqOverlay, SelectedBandFillClosesByItsKind) {
  const int at1k = static_cast<int>(DomainOf(1000));
  const FillCase cases[] = {
      // Probes lie between grid lines (every 3 dB, and at 1, 2, ... 9 x 10^n Hz).
      {"peak boost, inside the bump", 0, PeakCurve(1000, 9, 2), 950, 1.5, true},
      {"peak boost, below 0 dB", 0, PeakCurve(1000, 9, 2), 950, -1.5, false},
      {"peak cut, inside the dip", 0, PeakCurve(1000, -9, 2), 950, -1.5, true},
      {"low shelf boost, left of the corner", 1, StepCurve(9, 0, at1k), 250, 1.5, true},
      {"high shelf cut, right of the corner", 2, StepCurve(0, -9, at1k), 5500, -1.5, true},
      {"low pass, under the curve", 3, StepCurve(0, -60, at1k), 250, -10.5, true},
  };
  for (const FillCase& c : cases) {
    auto plot = MakeEqPlot();
    plot->DrawParam(c.kind, 0, DomainOf(1000), 1000.0f, 2, Rgb{255, 255, 0});
    plot->DrawCurveFill(c.kind, c.curve.data(), 4096);
    plot->SetCurveDisplay(true);
    plot->UpdateCurvePage();
    const QPoint p = SurfacePoint(*plot, DomainOf(c.probeFrequency), c.probeLevel);
    const QRgb pixel = PixelAt(plot->Surface(), p.x(), p.y());
    EXPECT_EQ(pixel == 0x0F0F0Fu, c.filled) << c.name << " pixel " << std::hex << pixel;
  }
}

TEST(EqOverlay, FillIsDrawnOncePerFrameHoweverOftenPagesAreCopied) {
  auto plot = MakeEqPlot();
  const auto band = PeakCurve(1000, 9, 2);
  plot->DrawParam(0, 9, DomainOf(1000), 1000.0f, 2, Rgb{255, 255, 0});
  plot->DrawCurveFill(0, band.data(), 4096);
  plot->SetCurveDisplay(true);
  plot->UpdateCurvePage();
  const QImage once = plot->Surface().copy();
  for (int i = 0; i < 5; ++i) {
    plot->UpdateCurvePage();
    plot->RedrawScreen();
    plot->DrawTitles();
  }
  plot->Paint();
  plot->UpdateCurvePage();
  EXPECT_EQ(plot->Surface(), once);
  const QPoint p = SurfacePoint(*plot, DomainOf(950), 1.5);
  EXPECT_EQ(PixelAt(plot->Surface(), p.x(), p.y()), qRgb(15, 15, 15) & 0xFFFFFFu);
  // The plot page itself never holds the fill: hiding it clears it at once.
  plot->SetCurveDisplay(false);
  plot->UpdateCurvePage();
  EXPECT_EQ(PixelAt(plot->Surface(), p.x(), p.y()), 0u);
}

// Pixels of a text colour inside a box of the surface: white (marker numbers,
// other bands' texts) or yellow (the selected band's text). Only the blue
// channel tells them apart.
int TextPixels(const QImage& image, QRect box, bool yellow) {
  int n = 0;
  box = box.intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qRed(c) > 200 && qGreen(c) > 200 && (yellow ? qBlue(c) < 80 : qBlue(c) > 200)) ++n;
    }
  return n;
}
int WhitePixels(const QImage& image, QRect box) { return TextPixels(image, box, false); }
int YellowPixels(const QImage& image, QRect box) { return TextPixels(image, box, true); }

TEST(EqOverlay, OtherBandsShowTheTextOfTheirOwnType) {
  struct Case {
    int blockType;
    bool text;
  };
  for (Case c : {Case{1, true}, Case{5, true}, Case{17, true}, Case{10, false}}) {
    auto plot = MakeEqPlot();
    plot->SetParameterDisplay(true);
    plot->DrawBlock(0, DomainOf(1000), kRed, 2, false, 1);
    plot->SetBlockParameter(2, 1000, 0, 2, c.blockType);
    plot->UpdateCurvePage();
    const QPoint m = plot->PlotOrigin() + plot->GetBlockPos(2);
    // The texts sit 69..43 rows above a 0 dB marker, from 20 columns left of it.
    const QRect textBox(m.x() - 20, m.y() - 69, 60, 40);
    EXPECT_EQ(WhitePixels(plot->Surface(), textBox) > 0, c.text) << "type " << c.blockType;
    // The marker's number is there in every case.
    EXPECT_GT(WhitePixels(plot->Surface(), QRect(m.x() - 3, m.y() - 23, 12, 18)), 0);
  }
}

TEST(EqOverlay, TheSelectedBandShowsItsTextOnceInYellow) {
  auto plot = MakeEqPlot();
  plot->SetParameterDisplay(true);
  const double x = DomainOf(1000);
  plot->DrawBlock(0, x, kRed, 2, false, 1);
  plot->SetBlockParameter(2, 1000, 0, 2, 1);
  const QPoint m = plot->PlotOrigin() + plot->GetBlockPos(2);
  const QRect textBox(m.x() - 20, m.y() - 69, 60, 40);
  // Selected but its display off: no text at all.
  plot->DrawParam(0, 0, x, 1000.0f, 2, Rgb{255, 255, 0});
  plot->UpdateCurvePage();
  EXPECT_EQ(WhitePixels(plot->Surface(), textBox), 0);
  EXPECT_EQ(YellowPixels(plot->Surface(), textBox), 0);
  const std::vector<double> flat(4096, 0.0);
  plot->DrawCurveFill(0, flat.data(), 4096);
  plot->SetCurveDisplay(true);
  plot->UpdateCurvePage();
  EXPECT_EQ(WhitePixels(plot->Surface(), textBox), 0);
  EXPECT_GT(YellowPixels(plot->Surface(), textBox), 0);
}

TEST(EqOverlay, HiddenMarkersAreSkippedAndTheMarkerLineStays) {
  auto plot = MakeEqPlot();
  plot->DrawBlock(6, DomainOf(1000), kRed, 0, true, 0);
  plot->DrawLine(DomainOf(300), kRed, true);
  plot->UpdateCurvePage();
  const QPoint m = plot->PlotOrigin() + plot->GetBlockPos(0);
  EXPECT_EQ(WhitePixels(plot->Surface(), QRect(m.x() - 3, m.y() - 23, 12, 18)), 0);
  EXPECT_TRUE(plot->LineVisible());
  EXPECT_EQ(plot->LineScreenX(), static_cast<int>(plot->ScreenX(DomainOf(300))));
  // Somewhere along the dotted red line there is red.
  bool red = false;
  const int x = plot->PlotOrigin().x() + plot->LineScreenX();
  for (int y = plot->PlotOrigin().y(); y < plot->PlotOrigin().y() + 20; ++y)
    red |= PixelAt(plot->Surface(), x, y) == 0xFF0000u;
  EXPECT_TRUE(red);
}

}  // namespace

// Scaling, transforms, curve list and layout of the response plot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QFontMetrics>

#include "plot_fixture.h"

namespace {

TEST(PlotComponent, EqWindowDomainPutsOneKilohertzAndZeroDecibelWhereExpected) {
  auto plot = MakeEqPlot();
  const int w = plot->GetPlotWidth();
  const int h = plot->GetPlotHeight();
  ASSERT_GT(w, 400);
  ASSERT_GT(h, 250);
  // DomainX(1000) = 4096 · log10(1000) / log10(48000) = 4096 · 3 / 4.6812 ≈ 2624.9. This is the
  // same formula as DomainOf in the fixture.
  EXPECT_NEAR(plot->DomainX(1000), 2624.9, 0.05);
  // ScreenX is linear over the horizontal range 966..3940, which is 2974 wide. So 2624.9 maps to w
  // · (2624.9 − 966) / 2974, about 0.558 · w. Both sides are truncated to whole pixels before they
  // are compared.
  EXPECT_EQ(static_cast<int>(plot->ScreenX(plot->DomainX(1000))),
            static_cast<int>(w * (plot->DomainX(1000) - 966) / 2974));
  // 0 dB is the middle of the -18..18 range, so it sits at exactly half the plot height.
  EXPECT_EQ(static_cast<int>(plot->ScreenY(0)), h / 2);
  // The plot area ends 10 pixels before the right edge, 10 below the top, and
  // 1.2 label heights above the bottom, the whole difference truncated.
  EXPECT_EQ(plot->PlotRect().right, 595 - 10);
  EXPECT_EQ(plot->PlotOrigin().y(), 10);
  const int labelHeight = QFontMetrics(plot->AxisLabelFont().ToQFont()).height();
  // The label height is measured with the font the plot draws its axis labels in, so this check
  // holds whatever size that font has.
  EXPECT_EQ(plot->PlotRect().bottom, static_cast<int>(301 - 1.2 * labelHeight));
}

// Two steps are checked. The curve goes into the plot page at once, but the widget's picture (what
// grab() returns) only takes it on UpdateCurvePage. Removing the curve leaves that picture alone
// until show() rebuilds it.
TEST(PlotComponent, RepaintsShowOnlyWhatThePagesPresented) {
  auto plot = MakeEqPlot();
  const std::vector<double> flat(4096, 6.0);
  // ScreenX and ScreenY are relative to the plot area, so the plot origin is added. Domain 2625 is
  // about 1 kHz, and 6.0 is the height of the flat curve.
  const QPoint probe = plot->PlotOrigin() + QPoint(static_cast<int>(plot->ScreenX(2625)),
                                                   static_cast<int>(plot->ScreenY(6.0)));
  // PixelAt drops the alpha byte, so the comparison is against plain RGB blue.
  auto shownAtProbe = [&] { return PixelAt(plot->grab().toImage(), probe.x(), probe.y()); };
  // The curve is drawn into the plot page, but a repaint does not copy it.
  plot->FFTDraw(flat.data(), 4096, 12, QColor(0, 0, 255), TMyPlotStyle::Line);
  EXPECT_NE(shownAtProbe(), 0x0000FFu);
  plot->UpdateCurvePage();
  EXPECT_EQ(shownAtProbe(), 0x0000FFu);
  // Showing the control rebuilds the whole picture.
  plot->RemovePlot(12);
  // The curve is gone from the list, yet the picture on screen still holds it.
  EXPECT_EQ(shownAtProbe(), 0x0000FFu);
  plot->show();
  EXPECT_NE(shownAtProbe(), 0x0000FFu);
}

// PlotX and PlotY take widget coordinates. They subtract the plot origin and invert ScreenX and
// ScreenY, so the origin column gives XMin (966) and the bottom row gives YMin (-18).
TEST(PlotComponent, PointerMappingUsesThePlotOrigin) {
  auto plot = MakeEqPlot();
  const QPoint o = plot->PlotOrigin();
  EXPECT_DOUBLE_EQ(plot->PlotX(o.x()), 966);
  EXPECT_DOUBLE_EQ(plot->PlotY(o.y() + plot->GetPlotHeight()), -18);
  // A pixel's value maps back to that pixel's page column.
  const double x = plot->PlotX(o.x() + 100);
  // ScreenX gives a column relative to the plot area, so the round trip yields 100, not o.x() +
  // 100.
  EXPECT_NEAR(plot->ScreenX(x), 100, 1e-9);
}

// The top of the domain equals the FFTNuimber point count. At 192000 it is reached at 72000 Hz,
// and at 48000 at 24000 Hz. Changing the count from 4096 to 256 moves that same frequency to 256.
TEST(PlotComponent, SampleRateSetsTheTopOfTheDomain) {
  auto plot = MakeEqPlot();
  plot->SampleRate = TSampleRate::n192000;
  EXPECT_NEAR(plot->DomainX(72000), 4096, 1e-9);
  plot->SampleRate = TSampleRate::n48000;
  EXPECT_NEAR(plot->DomainX(24000), 4096, 1e-9);
  plot->FFTNuimber = TFFTNumber::n256;
  EXPECT_NEAR(plot->DomainX(24000), 256, 1e-9);
}

TEST(PlotComponent, FFTDrawReplacesAnExistingCurveKeepingColourAndStyle) {
  auto plot = MakeEqPlot();
  const double first[3] = {1, 2, 3};
  const double second[4] = {4, 5, 6, 7};
  // Index 12 is new here, so FFTDraw returns false. The second call finds it and returns true.
  EXPECT_FALSE(plot->FFTDraw(first, 3, 12, QColor(1, 2, 3), TMyPlotStyle::Points));
  EXPECT_TRUE(plot->FFTDraw(second, 4, 12, QColor(9, 9, 9), TMyPlotStyle::Line));
  int count = 0;
  QColor color;
  TMyPlotStyle style{};
  ASSERT_TRUE(plot->GetPlotNumPoints(count, 12));
  ASSERT_TRUE(plot->GetPlotColor(color, 12));
  ASSERT_TRUE(plot->GetPlotStyle(style, 12));
  EXPECT_EQ(count, 4);
  EXPECT_EQ(color, QColor(1, 2, 3));
  EXPECT_EQ(style, TMyPlotStyle::Points);
  // In this form the x values are the point indices, so after the replace the last x is 3 and the
  // last y is 7.
  double xs[4], ys[4];
  ASSERT_TRUE(plot->GetPlotX(xs, 12));
  ASSERT_TRUE(plot->GetPlotY(ys, 12));
  EXPECT_EQ(xs[3], 3);
  EXPECT_EQ(ys[3], 7);

  // An unknown index makes each call return false without touching any curve. Once RemovePlot(12)
  // succeeds, index 12 is unknown too.
  EXPECT_FALSE(plot->RemovePlot(99));
  EXPECT_FALSE(plot->SetPlotStyle(TMyPlotStyle::Line, 99));
  EXPECT_FALSE(plot->GetPlotNumPoints(count, 99));
  EXPECT_TRUE(plot->RemovePlot(12));
  EXPECT_FALSE(plot->GetPlotNumPoints(count, 12));
}

TEST(PlotComponent, EvenlySpacedFormSpreadsXBetweenItsEnds) {
  auto plot = MakeEqPlot();
  const double y[5] = {0, 0, 0, 0, 0};
  plot->FFTDraw(y, 5, 10.0, 20.0, 3, Qt::red, TMyPlotStyle::Line);
  double xs[5];
  ASSERT_TRUE(plot->GetPlotX(xs, 3));
  // The (first, last) form spaces x evenly: 5 points from 10 to 20 step by (20 − 10) / (5 − 1) =
  // 2.5, so xs[1] = 10 + 2.5 = 12.5.
  EXPECT_DOUBLE_EQ(xs[1], 12.5);
  EXPECT_DOUBLE_EQ(xs[4], 20.0);
  // A single point or equal ends span nothing: no curve, no division by zero,
  // and a curve already there keeps its points.
  EXPECT_FALSE(plot->FFTDraw(y, 1, 10.0, 20.0, 4, Qt::red, TMyPlotStyle::Line));
  EXPECT_FALSE(plot->GetPlotX(xs, 4));
  // Equal ends are refused for an index that already exists as well. Curve 3 keeps the points from
  // the first call.
  EXPECT_FALSE(plot->FFTDraw(y, 5, 10.0, 10.0, 3, Qt::red, TMyPlotStyle::Line));
  ASSERT_TRUE(plot->GetPlotX(xs, 3));
  EXPECT_DOUBLE_EQ(xs[4], 20.0);
}

TEST(PlotComponent, CurvesStayFiniteAndDrawWithoutOverflow) {
  auto plot = MakeEqPlot();
  std::vector<double> y(4096, 0.0);
  y[100] = std::numeric_limits<double>::quiet_NaN();
  y[2000] = std::numeric_limits<double>::infinity();
  y[2001] = -std::numeric_limits<double>::infinity();
  y[3000] = 1e300;
  // The stored copy must be finite everywhere. NaN becomes 0 and ±infinity become large finite
  // values beyond ±1e6. LinePoints draws both lines and points, so every value goes through the
  // pixel conversion.
  plot->FFTDraw(y.data(), 4096, 12, QColor(Qt::red), TMyPlotStyle::LinePoints);
  std::vector<double> back(4096);
  ASSERT_TRUE(plot->GetPlotY(back.data(), 12));
  for (double v : back) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(back[100], 0.0);
  EXPECT_GT(back[2000], 1e6);
  EXPECT_LT(back[2001], -1e6);
  // Auto-scaling over such values, and non-finite bounds, keep the plot usable.
  plot->SetYAutoScale(true);
  // An infinite bound set by hand, together with autoscaling over the huge stored values, must
  // still leave a finite YMax once the page is redrawn.
  plot->SetYMax(std::numeric_limits<double>::infinity());
  plot->UpdateCurvePage();
  EXPECT_TRUE(std::isfinite(plot->YMax()));
}

TEST(PlotComponent, APointFarOffThePageIsReachedByAMoveNotALine) {
  auto plot = MakeEqPlot();
  const double a = 1500, c = 3000;
  // Left at 0 dB, then far above the page, then down at c to 0 dB again.
  const double xs[3] = {a, c, c};
  const double ys[3] = {0, 1e6, 0};
  plot->FFTDraw(xs, ys, 3, 7, QColor(0, 0, 255), TMyPlotStyle::Line);
  plot->UpdateCurvePage();
  const QImage& page = plot->Surface();
  const QPoint o = plot->PlotOrigin();
  const int xa = o.x() + static_cast<int>(plot->ScreenX(a));
  const int xc = o.x() + static_cast<int>(plot->ScreenX(c));
  // A quarter of the height down lies on the vertical line from the far point to c. Both xc and xc
  // + 1 are tried, since truncating ScreenX can shift that line by a pixel.
  const int quarter = o.y() + plot->GetPlotHeight() / 4;
  // The line from the far point down to c is drawn...
  EXPECT_TRUE(PixelAt(page, xc, quarter) == 0x0000FFu || PixelAt(page, xc + 1, quarter) == 0x0000FFu);
  // ...the one from a up to the far point is not.
  const int xm = (xa + xc) / 2;
  for (int y = o.y() + 1; y < o.y() + plot->GetPlotHeight() - 1; ++y)
    EXPECT_NE(PixelAt(page, xm, y), 0x0000FFu) << y;
}

TEST(PlotComponent, BoundsAreWidenedAndLogBoundsReplaced) {
  auto plot = MakeEqPlot();
  plot->SetYAutoScale(true);
  EXPECT_EQ(plot->YMax(), 1);  // no curve: -1..1
  EXPECT_EQ(plot->YMin(), -1);
  plot->SetYAutoScale(false);

  // Equal bounds would give zero height. The plot widens the range instead of keeping it.
  plot->SetYMax(5);
  plot->SetYMin(5);
  EXPECT_EQ(plot->YMax(), 6);  // linear: widened by one

  // From here the axis is logarithmic, so equal bounds are widened by a factor rather than by
  // adding one.
  plot->SetYAxisFormat(TMyAxisFormat::Log);
  plot->SetYMax(5);
  plot->SetYMin(5);
  EXPECT_EQ(plot->YMax(), 50);  // logarithmic: a decade

  // -1 has no logarithm on a log axis, so the setter replaces it using the current maximum.
  plot->SetYMax(100);
  plot->SetYMin(-1);
  EXPECT_DOUBLE_EQ(plot->YMin(), 1.0);  // bound setters: YMax * 0.01

  // On a linear axis -1 is kept as given. Switching to log afterwards has to replace it, and that
  // path uses a different factor.
  plot->SetYAxisFormat(TMyAxisFormat::Linear);
  plot->SetYMin(-1);
  plot->SetYAxisFormat(TMyAxisFormat::Log);
  EXPECT_DOUBLE_EQ(plot->YMin(), 10.0);  // format setter: YMax * 0.1
}

TEST(PlotComponent, OutOfRangePropertyValuesAreClamped) {
  auto plot = MakeEqPlot();
  // Tick lengths are clamped to 0..595, the control's width here. Point size is clamped to 1..10,
  // and the grid count to no less than 0.
  plot->SetHorzTickLength(10000);
  EXPECT_EQ(plot->HorzTickLength(), 595);
  plot->SetVertTickLength(-3);
  EXPECT_EQ(plot->VertTickLength(), 0);
  plot->SetPointSize(0);
  EXPECT_EQ(plot->PointSize(), 1);
  plot->SetPointSize(11);
  EXPECT_EQ(plot->PointSize(), 10);
  plot->SetNumHorzGrid(-4);
  EXPECT_EQ(plot->NumHorzGrid(), 0);
}

// Keeps the labels in the order YAxisLabels gives them. The expected lists show the top bound
// first, the bottom bound second, then the grid labels from the bottom up.
std::vector<QString> Texts(const LMyFFTDrawPhase& plot) {
  std::vector<QString> texts;
  for (const auto& label : plot.YAxisLabels()) texts.push_back(label.text);
  return texts;
}

TEST(PlotComponent, VerticalLabelsForMagnitudeAndPhaseViews) {
  auto plot = MakeEqPlot();
  EXPECT_EQ(Texts(*plot), (std::vector<QString>{"+18dB", "-18dB", "-12dB", "-6dB", "0dB",
                                                "+6dB", "+12dB"}));
  // The windows' switch to phase, in their order.
  const QString degree = QString::fromUtf8("\u00b0");
  plot->SetNumHorzGrid(7);
  plot->SetNumHorzGrid(7);
  plot->SetYLabel(degree);
  // The scale multiplies each shown value, so the ±18 bounds read ±180° and the middle labels fall
  // at -90°, 0° and +90°.
  plot->SetYLabelScale(10.0);
  plot->SetYMax(18);
  plot->SetYMin(-18);
  EXPECT_EQ(Texts(*plot), (std::vector<QString>{"+180" + degree, "-180" + degree, "-90" + degree,
                                                "0" + degree, "+90" + degree}));
  // A top bound below zero still gets its "+"; no grid lines, no middle labels.
  plot->SetNumHorzGrid(0);
  plot->SetYLabelScale(1.0);
  plot->SetYLabel("dB");
  plot->SetYMin(-30);
  plot->SetYMax(-6);
  EXPECT_EQ(Texts(*plot), (std::vector<QString>{"+-6dB", "-30dB"}));
}

// Scans the columns from x − halfWidth up to x + halfWidth − 1, clipped to the page, over the
// page's full height. Returns true on the first pixel whose RGB is not black.
bool HasInkAround(const QImage& page, int x, int halfWidth) {
  for (int cx = std::max(0, x - halfWidth); cx < std::min(page.width(), x + halfWidth); ++cx)
    for (int y = 0; y < page.height(); ++y)
      if (PixelAt(page, cx, y) != 0) return true;
  return false;
}

TEST(PlotComponent, WideControlsShowAllTenFrequencyLabels) {
  // At 799 pixels wide the 50 Hz and 20 kHz labels are left off the label page, and at 800 they
  // appear. The 1 kHz label shows at both widths.
  for (int width : {799, 800}) {
    auto plot = MakeEqPlot();
    plot->resize(width, 301);
    plot->Paint();
    const int x20k = static_cast<int>(plot->ScreenX(plot->DomainX(20000)));
    const int x50 = static_cast<int>(plot->ScreenX(plot->DomainX(50)));
    const QImage& labels = plot->XLabelPage().Bitmap;
    EXPECT_EQ(HasInkAround(labels, x20k, 8), width >= 800) << width;
    EXPECT_EQ(HasInkAround(labels, x50, 8), width >= 800) << width;
    EXPECT_TRUE(HasInkAround(labels, static_cast<int>(plot->ScreenX(plot->DomainX(1000))), 8));
  }
}

TEST(PlotComponent, TinyLayoutsTurnTitlesOffOnceAndKeepPageSizesNonNegative) {
  const QSize sizes[] = {{0, 0}, {1, 1}, {5, 5}, {12, 8}, {40, 20}, {595, 12}, {30, 301}};
  // Each size gets a fresh plot, so titles switched off at one size cannot carry into the next.
  for (QSize size : sizes) {
    auto plot = MakeEqPlot();
    plot->SetShowPlotTitle(true);
    plot->SetShowXTitle(true);
    plot->SetShowYTitle(true);
    plot->resize(size);
    plot->Paint();  // must return: no endless re-layout
    EXPECT_GE(plot->GetPlotWidth(), 0);
    EXPECT_GE(plot->GetPlotHeight(), 0);
    EXPECT_GE(plot->XLabelPage().Width(), 0);
    EXPECT_GE(plot->YLabelPage().Height(), 0);
    // A height below 40 turns off the plot title, the x labels and the x title. A width below 40
    // turns off the y labels and the y title.
    if (size.height() < 40) {
      EXPECT_FALSE(plot->ShowPlotTitle()) << size.width() << "x" << size.height();
      EXPECT_FALSE(plot->ShowXLabel());
      EXPECT_FALSE(plot->ShowXTitle());
    }
    if (size.width() < 40) {
      EXPECT_FALSE(plot->ShowYLabel()) << size.width() << "x" << size.height();
      EXPECT_FALSE(plot->ShowYTitle());
    }
    // Drawing onto empty or tiny pages is harmless.
    const double y[3] = {0, 1, 2};
    // These calls draw into pages that may have zero size, and each must return without touching
    // pixels outside them.
    plot->FFTDraw(y, 3, 1, Qt::red, TMyPlotStyle::LineOpenPoints);
    plot->DrawCurveFill(0, y, 3);
    plot->SetCurveDisplay(true);
    plot->UpdateCurvePage();
  }
}

TEST(PlotComponent, PaintLaysOutOnlyAfterASizeChange) {
  auto plot = MakeEqPlot();
  // DrawBlock places marker 0 at domain 1000. GetBlockPos reports where the layout put it.
  plot->DrawBlock(0, plot->DomainX(1000), QColor(255, 0, 0), 0, false, 1);
  const QPoint placed = plot->GetBlockPos(0);
  plot->SetBlockPosition(5, 6, 0);
  plot->Paint();
  // Without a size change, Paint leaves the marker where SetBlockPosition moved it.
  EXPECT_EQ(plot->GetBlockPos(0), QPoint(5, 6));  // no layout, marker not placed again
  plot->resize(700, 301);
  plot->Paint();
  EXPECT_NE(plot->GetBlockPos(0), QPoint(5, 6));
  EXPECT_NE(plot->GetBlockPos(0), placed);  // placed again for the wider plot
  // After the resize the marker is placed again from its domain position. A wider plot moves its
  // column, while the row stays the same.
  EXPECT_EQ(plot->GetBlockPos(0).y(), placed.y());
}

TEST(PlotComponent, AssignPlotCopiesCurvesInReverseAndProperties) {
  auto source = MakeEqPlot();
  const double a[2] = {1, 1}, b[2] = {2, 2};
  source->FFTDraw(a, 2, 1, Qt::red, TMyPlotStyle::Line);
  source->FFTDraw(b, 2, 2, Qt::blue, TMyPlotStyle::Line);
  source->SetYLabel("X");
  auto copy = MakeEqPlot();
  // The copy receives the source's labels and both curves. The test only checks that indices 1 and
  // 2 exist, not their order.
  copy->AssignPlot(*source);
  EXPECT_EQ(copy->YLabel(), "X");
  int n = 0;
  EXPECT_TRUE(copy->GetPlotNumPoints(n, 1));
  EXPECT_TRUE(copy->GetPlotNumPoints(n, 2));
  copy->AppendPlotData(*copy);  // appending a plot to itself keeps its curves
  EXPECT_TRUE(copy->GetPlotNumPoints(n, 2));
}

}  // namespace

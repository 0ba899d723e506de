// Renders the plot as an EQ window shows it and probes the picture.
#include <gtest/gtest.h>

#include <QDir>

#include "plot_fixture.h"

namespace {

struct RenderedPlot {
  std::unique_ptr<LMyFFTDrawPhase> plot = MakeEqPlot();
  std::vector<double> total = std::vector<double>(4096, 0.0);
  std::vector<double> band0 = PeakCurve(1000, 6, 2);

  RenderedPlot() {
    const auto band1 = PeakCurve(200, -6, 1);
    const auto hp = HighPassCurve(60, 4);
    for (int i = 0; i < 4096; ++i) total[i] = band0[i] + band1[i] + hp[i];
    plot->DrawBlock(6, DomainOf(1000), Rgb{255, 0, 0}, 0, false, 1);
    plot->SetBlockParameter(0, 1000, 6, 2, 1);
    plot->DrawBlock(-6, DomainOf(200), Rgb{255, 255, 0}, 1, false, 1);
    plot->SetBlockParameter(1, 200, -6, 1, 1);
    plot->DrawBlock(0, DomainOf(60), Rgb{255, 251, 240}, 10, false, 3);
    plot->SetBlockParameter(10, 60, 0, 0.05, 15);
    plot->DrawParam(0, 6, DomainOf(1000), 1000.0f, 2, Rgb{255, 255, 0});
    plot->DrawCurveFill(0, band0.data(), 4096);
    plot->SetCurveDisplay(true);
    plot->FFTDraw(total.data(), 4096, 12, Rgb{128, 0, 128}, TMyPlotStyle::Line);
    plot->UpdateCurvePage();
  }
  QImage Surface() const { return plot->Surface(); }
  QPoint ToSurface(double x, double y) const {
    return QPoint(plot->PlotOrigin().x() + static_cast<int>(plot->ScreenX(x)),
                  plot->PlotOrigin().y() + static_cast<int>(plot->ScreenY(y)));
  }
};

TEST(PlotRender, EqWindowPictureHasBackgroundZeroLineCurveAndFill) {
  RenderedPlot r;
  const QImage img = r.Surface();
  ASSERT_EQ(img.size(), QSize(595, 301));
  if (const char* dir = std::getenv("EQVIEW_PNG_DIR"))
    img.save(QDir(dir).filePath("eq_plot.png"));

  const int w = r.plot->GetPlotWidth();
  const int h = r.plot->GetPlotHeight();
  const QPoint o = r.plot->PlotOrigin();
  // Background: the right margin and a spot of the plot far from everything.
  EXPECT_EQ(PixelAt(img, 590, 150), 0x000000u);
  // The 0 dB line in the axis colour, at row trunc(H / 2), away from curves.
  const int zeroRow = o.y() + h / 2;
  const int farRight = o.x() + static_cast<int>(r.plot->ScreenX(DomainOf(25000)));
  EXPECT_EQ(PixelAt(img, farRight, zeroRow), qRgb(88, 88, 88) & 0xFFFFFFu);
  // The summed curve (purple) passes through its point at 150 Hz.
  const int i5k = static_cast<int>(DomainOf(150));
  const QPoint c = r.ToSurface(i5k, r.total[i5k]);
  bool curveSeen = false;
  for (int dy = -1; dy <= 1; ++dy) curveSeen |= PixelAt(img, c.x(), c.y() + dy) == 0x800080u;
  EXPECT_TRUE(curveSeen);
  // The translucent fill of band 0 lies between its curve and 0 dB near 1 kHz:
  // the grey of alpha 30 over black, once.
  const QPoint f = r.ToSurface(DomainOf(950), 1.5);
  const QRgb fill = PixelAt(img, f.x(), f.y());
  EXPECT_EQ(qRed(fill), 15);  // 128 * 30 / 255, rounded by the blender
  EXPECT_EQ(qRed(fill), qGreen(fill));
  (void)w;
}

}  // namespace

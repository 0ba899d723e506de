// The transfer curves: the compressor's points in single precision for the
// shapes that matter (unity, knee, limit, threshold at either end), the
// gate's drop at its threshold, and where the plot puts them.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "controls/xy_plot.h"
#include "editors/transfer_curves.h"
#include "qt_test_app.h"

namespace {

void ExpectPoints(const QList<QPointF>& actual, const std::vector<QPointF>& expected) {
  ASSERT_EQ(actual.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The points are single-precision figures passed on as doubles.
    EXPECT_NEAR(actual[static_cast<qsizetype>(i)].x(), expected[i].x(), 1e-5) << "point " << i;
    EXPECT_NEAR(actual[static_cast<qsizetype>(i)].y(), expected[i].y(), 1e-5) << "point " << i;
  }
}

TEST(CompTransferCurve, PointsForEachShape) {
  struct Case {
    const char* name;
    int threshold;  // slider position, half dB
    int knee;
    int ratio;  // index
    std::vector<QPointF> points;
    QPointF marker;
  };
  const Case cases[] = {
      {"ratio 1.0 is the unity line", -40, 6, 0, {{20, 20}, {-14, -14}, {-26, -26}, {-100, -100}},
       {-19.8, -20.4}},
      {"4:1 at -20 dB with a 6 dB knee", -40, 6, 9, {{20, -10}, {-14, -18.5}, {-26, -26}, {-100, -100}},
       {-19.8, -20.4}},
      {"Limit is flat above the knee", -40, 6, 15, {{20, -20}, {-14, -20}, {-26, -26}, {-100, -100}},
       {-19.8, -20.4}},
      {"threshold at the top, knee past the axis", 40, 12, 14,
       {{20, 20}, {32, 20.6}, {8, 8}, {-100, -100}}, {20.2, 19.6}},
      {"threshold at the bottom, no knee", -180, 0, 5,
       {{20, -35}, {-90, -90}, {-90, -90}, {-100, -100}}, {-89.8, -90.4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransferCurve curve = CompTransferCurve(c.threshold, c.knee, c.ratio);
    ExpectPoints(curve.curve, c.points);
    EXPECT_NEAR(curve.marker.x(), c.marker.x(), 1e-9);
    EXPECT_NEAR(curve.marker.y(), c.marker.y(), 1e-9);
  }
  // Before any load: the unity line and the marker in the top corner.
  ExpectPoints(CompSeedCurve().curve, {{20, 20}, {-10, -10}, {-10, -10}, {-100, -100}});
  EXPECT_EQ(CompSeedCurve().marker, QPointF(19.8, 20.4));
}

TEST(CompTransferCurve, SlopesComeFromTheRatioTableInSinglePrecision) {
  // 1.1 is no float: a = 20 / 1.1f, b = 6 / 1.1f, both rounded to float.
  const TransferCurve curve = CompTransferCurve(0, 6, 1);
  EXPECT_EQ(curve.curve[0].y(), static_cast<double>(20.0f / 1.1f));
  EXPECT_EQ(curve.curve[1].y(), static_cast<double>(6.0f / 1.1f));
  // An index outside the table draws as Limit rather than reading past it.
  ExpectPoints(CompTransferCurve(0, 0, 40).curve, {{20, 0}, {0, 0}, {0, 0}, {-100, -100}});
}

TEST(GateTransferCurve, DropsAtTheThreshold) {
  const TransferCurve curve = GateTransferCurve(-41);
  EXPECT_EQ(curve.curve, (QList<QPointF>{{20, 20}, {-20.5, -20.5}, {-20.5, -100}}));
  EXPECT_EQ(curve.marker, QPointF(-20.3, -20.9));
  EXPECT_EQ(GateSeedCurve().curve, (QList<QPointF>{{20, 20}, {-90, -90}, {-90, -100}}));
}

TEST(XYPlot, MapsTheAxesOntoItsAreaAndCutsTracesThere) {
  testApp();
  XYPlot plot;
  plot.resize(360, 305);
  plot.setXAxis(-100, 120, 6);
  plot.setYAxis(-100, 120, 6);
  const QRectF area = plot.plotArea();
  EXPECT_EQ(plot.pixelOf({-100, -100}), area.bottomLeft());
  EXPECT_EQ(plot.pixelOf({20, 20}), area.topRight());
  EXPECT_EQ(plot.pixelOf({-40, -40}), area.center());

  const QColor trace(255, 0, 255);
  const int channel = plot.addChannel({trace, 3, Qt::SolidLine, false, 0, 0});
  plot.addChannel({});
  plot.setPoints(channel, {{-100, -40}, {60, -40}});  // runs past the right end
  plot.addPoint(7, 0, 0);                             // no such channel: ignored
  EXPECT_EQ(plot.points(channel).size(), 2);
  EXPECT_TRUE(plot.points(7).isEmpty());
  const QImage image = plot.grab().toImage();
  const QPoint onTrace = plot.pixelOf({-40, -40}).toPoint();
  EXPECT_EQ(image.pixelColor(onTrace), trace);
  // Nothing is drawn right of the axes.
  const int y = onTrace.y();
  for (int x = static_cast<int>(area.right()) + 3; x < plot.width(); ++x)
    EXPECT_NE(image.pixelColor(x, y), trace) << x;

  plot.clearChannel(channel);
  EXPECT_TRUE(plot.points(channel).isEmpty());
}

}  // namespace

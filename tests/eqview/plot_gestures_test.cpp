// Pointer gestures of the response plot: pan, zoom, rubber band, fit and the
// read-out, on the EQ windows' plot (linear axes) and on one with both axes
// logarithmic.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>
#include <cstdlib>

#include "plot_fixture.h"

namespace {

// Both axes become logarithmic, with three decades each: 10..10000 and 0.1..100. Gestures are then
// checked in log10 units.
std::unique_ptr<LMyFFTDrawPhase> MakeLogPlot() {
  auto plot = MakeEqPlot();
  plot->SetXAxisFormat(TMyAxisFormat::Log);
  plot->SetYAxisFormat(TMyAxisFormat::Log);
  plot->SetXYMinMax(10, 10000, 0.1, 100);
  return plot;
}

// A snapshot of all four bounds, so that a gesture's effect can be compared before and after.
struct Bounds {
  double xMin, xMax, yMin, yMax;
};
Bounds BoundsOf(const LMyFFTDrawPhase& p) { return {p.XMin(), p.XMax(), p.YMin(), p.YMax()}; }

// Width and centre of an axis in the units it is drawn in.
double Span(double min, double max, bool log) {
  // For a log axis the span is a difference of log10 values, for example Span(10, 10000, true) = 4
  // − 1 = 3.
  return log ? std::log10(max) - std::log10(min) : max - min;
}
double Middle(double min, double max, bool log) {
  return log ? (std::log10(max) + std::log10(min)) / 2 : (max + min) / 2;
}

TEST(PlotGestures, PanAndZoomMoveTheViewByThePointersDelta) {
  enum class Gesture { None, Pan, Zoom, Band };
  enum class Expect { Pan, Zoom, Unchanged };
  // Both plot kinds share the EQ layout, so one width and height serve the linear and the log
  // cases.
  const int W = MakeEqPlot()->GetPlotWidth();
  const int H = MakeEqPlot()->GetPlotHeight();
  // Each case names the press (button, modifiers), whether MouseControl is on, the move, the
  // gesture the press should start, and what the move should do. A zoom with dx = W gives a width
  // factor of 1 − 2 · W / W = −1. With dy = −H/2 − 1 the height factor falls below zero. Both are
  // refused.
  const struct {
    const char* name;
    bool log;
    Qt::MouseButton button;
    Qt::KeyboardModifiers shift;
    bool mouseControl;
    int dx, dy;
    Gesture gesture;  // started by the press
    Expect expect;
  } cases[] = {
      {"pan right and down", false, Qt::LeftButton, Qt::NoModifier, true, 10, 20, Gesture::Pan,
       Expect::Pan},
      {"pan left and up, log axes", true, Qt::LeftButton, Qt::NoModifier, true, -30, -15,
       Gesture::Pan, Expect::Pan},
      {"Alt with Shift pans", false, Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, true, 7, 0,
       Gesture::Pan, Expect::Pan},
      {"zoom in horizontally", false, Qt::LeftButton, Qt::AltModifier, true, 20, 0, Gesture::Zoom,
       Expect::Zoom},
      {"zoom out vertically", false, Qt::LeftButton, Qt::AltModifier, true, 0, 25, Gesture::Zoom,
       Expect::Zoom},
      {"zoom, log axes", true, Qt::LeftButton, Qt::AltModifier, true, -40, -10, Gesture::Zoom,
       Expect::Zoom},
      {"zoom past no width is refused", false, Qt::LeftButton, Qt::AltModifier, true, W, 0,
       Gesture::Zoom, Expect::Unchanged},
      {"zoom to no height is refused, log", true, Qt::LeftButton, Qt::AltModifier, true, 0,
       -H / 2 - 1, Gesture::Zoom, Expect::Unchanged},
      {"without mouse control", false, Qt::LeftButton, Qt::NoModifier, false, 10, 20, Gesture::Pan,
       Expect::Unchanged},
      {"the right button starts nothing", false, Qt::RightButton, Qt::NoModifier, true, 10, 20,
       Gesture::None, Expect::Unchanged},
      {"Ctrl waits for the release", false, Qt::LeftButton, Qt::ControlModifier, true, 30, 30,
       Gesture::Band, Expect::Unchanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto plot = c.log ? MakeLogPlot() : MakeEqPlot();
    plot->MouseControl = c.mouseControl;
    // The press is at the centre of the plot area, which leaves room to move in every direction.
    const QPoint start = plot->PlotOrigin() + QPoint(W / 2, H / 2);
    const QPoint end = start + QPoint(c.dx, c.dy);
    const Bounds before = BoundsOf(*plot);
    // The values under the pointer are read before the press, from the mapping that is current
    // then.
    const double valueX = plot->PlotX(start.x()), valueY = plot->PlotY(start.y());

    // The press alone picks the gesture. Plain left pans, Alt zooms, Alt with Shift pans, Ctrl
    // starts a band, and the right button starts nothing. Without MouseControl the pan flag is
    // still set, but the bounds must not move.
    plot->MouseDown1(c.button, c.shift, start.x(), start.y());
    EXPECT_EQ(plot->Panning(), c.gesture == Gesture::Pan);
    EXPECT_EQ(plot->Zooming(), c.gesture == Gesture::Zoom);
    EXPECT_EQ(plot->RubberBanding(), c.gesture == Gesture::Band);
    plot->MouseMove1(c.shift, end.x(), end.y());
    const Bounds after = BoundsOf(*plot);
    switch (c.expect) {
      case Expect::Pan:
        // The value that was under the pointer follows it.
        EXPECT_NEAR(plot->PlotX(end.x()), valueX, 1e-9 * std::fabs(valueX));
        // The centre of the linear -18..18 range is 0, where a relative tolerance alone would be
        // zero. The 1e-12 added to it covers that case.
        EXPECT_NEAR(plot->PlotY(end.y()), valueY, 1e-9 * std::fabs(valueY) + 1e-12);
        break;
      case Expect::Zoom: {
        // Both ends move by the pointer's delta: the centre stays.
        const double xSpan = Span(before.xMin, before.xMax, c.log);
        const double ySpan = Span(before.yMin, before.yMax, c.log);
        // Both ends move inward by the pointer's delta. For example, dx = 20 shrinks the
        // horizontal span by the factor 1 − 40 / W, while a downward dy grows the vertical span by
        // 1 + 2 · dy / H.
        EXPECT_NEAR(Span(after.xMin, after.xMax, c.log), xSpan * (1.0 - 2.0 * c.dx / W), 1e-9 * xSpan);
        EXPECT_NEAR(Span(after.yMin, after.yMax, c.log), ySpan * (1.0 + 2.0 * c.dy / H), 1e-9 * ySpan);
        EXPECT_NEAR(Middle(after.xMin, after.xMax, c.log), Middle(before.xMin, before.xMax, c.log),
                    1e-9 * xSpan);
        EXPECT_NEAR(Middle(after.yMin, after.yMax, c.log), Middle(before.yMin, before.yMax, c.log),
                    1e-9 * ySpan);
        break;
      }
      case Expect::Unchanged:
        EXPECT_EQ(after.xMin, before.xMin);
        EXPECT_EQ(after.xMax, before.xMax);
        EXPECT_EQ(after.yMin, before.yMin);
        EXPECT_EQ(after.yMax, before.yMax);
        break;
    }
    // The read-out follows the pointer in every gesture.
    EXPECT_DOUBLE_EQ(plot->MouseX(), plot->PlotX(end.x()));
    EXPECT_DOUBLE_EQ(plot->MouseY(), plot->PlotY(end.y()));
    EXPECT_TRUE(std::isfinite(plot->ScreenX(1000)) && std::isfinite(plot->ScreenY(1)));
    // A release ends every gesture, including one that was refused.
    plot->MouseUp1(c.button, c.shift, end.x(), end.y());
    EXPECT_FALSE(plot->Panning() || plot->Zooming() || plot->RubberBanding());
  }
}

TEST(PlotGestures, RubberBandSetsTheBoundsToItsCorners) {
  // Corners relative to the plot origin; the band runs from the press to the
  // last move, whatever the direction.
  const struct {
    const char* name;
    bool log;
    bool mouseControl;
    QPoint press, release;
    bool zooms;
  } cases[] = {
      {"down and right", false, true, {100, 50}, {300, 200}, true},
      {"up and left", false, true, {300, 200}, {100, 50}, true},
      {"log axes", true, true, {40, 30}, {250, 120}, true},
      {"zero width is refused", false, true, {100, 50}, {100, 200}, false},
      {"zero height is refused, log", true, true, {100, 50}, {300, 50}, false},
      {"without mouse control", false, false, {100, 50}, {300, 200}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto plot = c.log ? MakeLogPlot() : MakeEqPlot();
    plot->MouseControl = c.mouseControl;
    const QPoint o = plot->PlotOrigin();
    const QPoint a = o + c.press, b = o + c.release;
    const Bounds before = BoundsOf(*plot);
    // The corner values come from the mapping before the press. The upper pixel row maps to the
    // larger y value.
    const double left = plot->PlotX(std::min(a.x(), b.x())), right = plot->PlotX(std::max(a.x(), b.x()));
    const double top = plot->PlotY(std::min(a.y(), b.y())), bottom = plot->PlotY(std::max(a.y(), b.y()));

    // Ctrl with the left button sets RubberBanding even without MouseControl. The band's rectangle
    // only exists with MouseControl on.
    plot->MouseDown1(Qt::LeftButton, Qt::ControlModifier, a.x(), a.y());
    EXPECT_TRUE(plot->RubberBanding());
    EXPECT_EQ(plot->RubberBand().has_value(), c.mouseControl);
    plot->MouseMove1(Qt::ControlModifier, b.x(), b.y());
    if (c.mouseControl) {
      ASSERT_TRUE(plot->RubberBand());
      // The rectangle is normalised to its smaller and larger corners, whichever way the pointer
      // moved.
      EXPECT_EQ(*plot->RubberBand(), (PixelRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()),
                                                std::max(a.x(), b.x()), std::max(a.y(), b.y())}));
    }
    plot->MouseUp1(Qt::LeftButton, Qt::ControlModifier, b.x(), b.y());
    EXPECT_FALSE(plot->RubberBanding());
    EXPECT_FALSE(plot->RubberBand());
    const Bounds after = BoundsOf(*plot);
    // A band of zero width or zero height is refused and leaves the bounds as they were. So does a
    // release without MouseControl.
    if (c.zooms) {
      EXPECT_DOUBLE_EQ(after.xMin, left);
      EXPECT_DOUBLE_EQ(after.xMax, right);
      EXPECT_DOUBLE_EQ(after.yMin, bottom);  // the band's top gives YMax
      EXPECT_DOUBLE_EQ(after.yMax, top);
    } else {
      EXPECT_EQ(after.xMin, before.xMin);
      EXPECT_EQ(after.xMax, before.xMax);
      EXPECT_EQ(after.yMin, before.yMin);
      EXPECT_EQ(after.yMax, before.yMax);
    }
  }
}

TEST(PlotGestures, RubberBandInvertsADottedOutlineAndLeavesNoTrace) {
  auto plot = MakeEqPlot();
  const QPoint o = plot->PlotOrigin();
  const QRect band(o + QPoint(50, 40), QSize(120, 80));
  const double curve[4] = {3, -6, 9, 0};
  // A curve inside the band's region makes the inverted outline differ from a coloured background,
  // not just from a plain one.
  plot->FFTDraw(curve, 4, 1500.0, 3500.0, 3, Qt::yellow, TMyPlotStyle::LinePoints);
  plot->UpdateCurvePage();
  plot->MouseDown1(Qt::LeftButton, Qt::ControlModifier, band.left(), band.top());
  plot->MouseMove1(Qt::ControlModifier, band.left() + band.width(), band.top() + band.height());
  // Pixels where the picture on screen differs from the surface: each must be
  // an inverted pixel of the band's outline.
  auto invertedPixels = [&] {
    const QImage shown = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& surface = plot->Surface();
    int inverted = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb s = surface.pixel(x, y) & 0xFFFFFFu, v = shown.pixel(x, y) & 0xFFFFFFu;
        if (s == v) continue;
        const bool onOutline = band.contains(x, y) && (x == band.left() || x == band.right() ||
                                                       y == band.top() || y == band.bottom());
        EXPECT_TRUE(onOutline) << x << "," << y;
        EXPECT_EQ(v, s ^ 0xFFFFFFu);
        ++inverted;
      }
    }
    return inverted;
  };
  // A picture of the band is saved only when EQVIEW_PNG_DIR is set, so it can be looked at by eye.
  if (const char* dir = std::getenv("EQVIEW_PNG_DIR"))
    plot->grab().save(QDir(dir).filePath("eq_plot_rubber_band.png"));
  // Every other pixel of the outline (the band's corners are on it).
  const int dots = (2 * band.width() + 2 * band.height() - 4) / 2;
  // The outline of a 120 × 80 band has 2 · 120 + 2 · 80 − 4 = 396 pixels, of which 198 are
  // inverted.
  EXPECT_EQ(invertedPixels(), dots);
  // A page copy meanwhile leaves the band drawn exactly once.
  plot->UpdateCurvePage();
  EXPECT_EQ(invertedPixels(), dots);
  plot->MouseControl = false;  // released without applying: the band still goes
  plot->MouseUp1(Qt::LeftButton, Qt::ControlModifier, 0, 0);
  EXPECT_EQ(invertedPixels(), 0);
}

TEST(PlotGestures, DoubleClickFitsTheViewToTheCurvesWhenAutoScaling) {
  const struct {
    const char* name;
    bool xAuto, yAuto, mouseControl;
    bool xFits, yFits;
  } cases[] = {
      {"both axes auto", true, true, true, true, true},
      {"only the vertical axis auto", false, true, true, false, true},
      {"auto-scaling off", false, false, true, false, false},
      {"without mouse control", true, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto plot = MakeEqPlot();
    const double y[4] = {-4, 7, 2, -1};
    // The curve runs from 1000 to 2500 and from -4 up to 7. These are the bounds a fit must give.
    plot->FFTDraw(y, 4, 1000.0, 2500.0, 3, Qt::red, TMyPlotStyle::Line);
    plot->MouseControl = c.mouseControl;
    // The auto-scale setters fit at once: the view is taken back after them.
    plot->SetXAutoScale(c.xAuto);
    plot->SetYAutoScale(c.yAuto);
    plot->SetXYMinMax(966, 3940, -18, 18);
    // Only axes with autoscaling on, and only with MouseControl, are fitted. The others keep
    // 966..3940 and -18..18.
    plot->DblClick1();
    EXPECT_EQ(plot->XMin(), c.xFits ? 1000.0 : 966.0);
    EXPECT_EQ(plot->XMax(), c.xFits ? 2500.0 : 3940.0);
    EXPECT_EQ(plot->YMin(), c.yFits ? -4.0 : -18.0);
    EXPECT_EQ(plot->YMax(), c.yFits ? 7.0 : 18.0);
  }
}

TEST(PlotGestures, ReadOutShowsThePointersValuesOutsidePanAndZoom) {
  auto plot = MakeEqPlot();
  const QPoint o = plot->PlotOrigin();
  const int W = plot->GetPlotWidth(), H = plot->GetPlotHeight();
  const struct {
    QPoint at;  // relative to the plot origin
    int xPrecision;
    const char* x;
    const char* y;
  } cases[] = {
      {{0, 0}, 4, "x = 966", "y = 18"},
      {{0, H}, 4, "x = 966", "y = -18"},
      {{W, H / 2}, 4, "x = 3940", nullptr},
      {{W, 0}, 2, "x = 3.9E0003", "y = 18"},
      {{-W, 0}, 4, "x = -2008", "y = 18"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    plot->SetXLabelPrecision(c.xPrecision);
    plot->MouseMove1(Qt::NoModifier, o.x() + c.at.x(), o.y() + c.at.y());
    const auto lines = plot->MouseCoordLines();
    EXPECT_EQ(lines[0], c.x);
    if (c.y) {
      EXPECT_EQ(lines[1], c.y);
    }
  }
  // The read-out page is drawn on a plain move and left alone while panning.
  const TPaintPage& page = plot->MouseCoordPage();
  ASSERT_FALSE(page.IsEmpty());
  const QImage hovered = page.Bitmap;
  int lit = 0;
  for (int y = 0; y < hovered.height(); ++y)
    for (int x = 0; x < hovered.width(); ++x) lit += (hovered.pixel(x, y) & 0xFFFFFFu) != 0;
  EXPECT_GT(lit, 0);
  // A plain left press starts a pan, and the moves during it must leave the read-out page exactly
  // as the hover left it.
  plot->MouseDown1(Qt::LeftButton, Qt::NoModifier, o.x() + 10, o.y() + 10);
  plot->MouseMove1(Qt::NoModifier, o.x() + 60, o.y() + 70);
  EXPECT_EQ(plot->MouseCoordPage().Bitmap, hovered);
}

TEST(PlotGestures, NothingDividesByZero) {
  // Equal bounds on a logarithmic axis are widened and their logarithms
  // taken again.
  auto plot = MakeLogPlot();
  // On a log axis, equal bounds of 100 are widened by a decade to 100..1000. Their logarithms are
  // taken again, so the mappings stay finite.
  plot->SetXYMinMax(100, 100, 5, 5);
  EXPECT_EQ(plot->XMax(), 1000);
  EXPECT_TRUE(std::isfinite(plot->ScreenX(300)));
  EXPECT_TRUE(std::isfinite(plot->ScreenY(7)));
  EXPECT_TRUE(std::isfinite(plot->PlotX(plot->PlotOrigin().x() + 5)));

  // A plot that was never laid out has no area: moves change nothing.
  TestApp();
  // The bare plot never ran ApplyEqPlotForm or Paint, so its plot area has no size. An Alt zoom
  // over it leaves its own default bounds untouched.
  LMyFFTDrawPhase bare;
  bare.MouseDown1(Qt::LeftButton, Qt::AltModifier, 10, 10);
  bare.MouseMove1(Qt::AltModifier, 60, 40);
  bare.MouseUp1(Qt::LeftButton, Qt::AltModifier, 60, 40);
  EXPECT_EQ(bare.XMin(), 1030);
  EXPECT_EQ(bare.XMax(), 4130);
  EXPECT_TRUE(std::isfinite(bare.PlotX(20)));
}

}  // namespace

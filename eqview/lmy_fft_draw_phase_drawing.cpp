// The drawers of the response plot: grid, ticks, axis lines and curves on the
// plot page, axis labels and titles on their own pages.
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

#include "eqview/lmy_fft_draw_phase.h"
#include "eqview/pixel_math.h"

namespace {

// Frequencies of the horizontal labels in drawing order; a control narrower
// than 800 pixels shows the first four.
constexpr std::array<double, 10> kLabelFrequencies = {20,   100, 1000, 10000, 20000,
                                                      50,   200, 500,  2000,  5000};
constexpr int kWideControl = 800;

// A 1-pixel horizontal or vertical line in `color` that leaves out its end
// point, as the page canvas has always drawn them; a zero-length line draws
// nothing. Filled as a 1-pixel-wide rectangle: the fastest way to the pixels.
void CanvasLine(QPainter& p, const QColor& color, int x1, int y1, int x2, int y2) {
  if (x1 == x2 && y1 != y2) {
    const int top = y2 > y1 ? y1 : y2 + 1;
    p.fillRect(x1, top, 1, std::abs(y2 - y1), color);
  } else if (y1 == y2 && x1 != x2) {
    const int left = x2 > x1 ? x1 : x2 + 1;
    p.fillRect(left, y1, std::abs(x2 - x1), 1, color);
  }
}

// The points of a polyline with consecutive points on one column reduced to
// the first, the lowest, the highest and the last of them: the same pixels,
// far fewer segments to stroke.
void CollapseColumns(std::vector<QPoint>& run) {
  std::vector<QPoint> out;
  out.reserve(run.size());
  auto push = [&out](QPoint p) {
    if (out.empty() || out.back() != p) out.push_back(p);
  };
  for (std::size_t i = 0; i < run.size();) {
    std::size_t j = i;
    int low = run[i].y(), high = run[i].y();
    for (; j < run.size() && run[j].x() == run[i].x(); ++j) {
      low = std::min(low, run[j].y());
      high = std::max(high, run[j].y());
    }
    push(run[i]);
    push(QPoint(run[i].x(), low));
    push(QPoint(run[i].x(), high));
    push(run[j - 1]);
    i = j;
  }
  run.swap(out);
}

// A polyline 2 pixels wide: a 2 x 2 pen tip swept along each segment,
// written straight into the page's pixels. A wide painter pen would compute
// a join for every one of a curve's 4096 points, several times the cost.
class TwoPixelPen {
 public:
  // `farSegment` draws a segment from a point far off the page; the painter
  // clips it, where stepping through it pixel by pixel would take long.
  TwoPixelPen(QImage& image, const QColor& color, std::function<void(QPoint, QPoint)> farSegment)
      : bits_(image.bits()), stride_(image.bytesPerLine()), w_(image.width()), h_(image.height()),
        rgb_(color.rgb()), farSegment_(std::move(farSegment)) {}

  void Polyline(const std::vector<QPoint>& points) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) Segment(points[i], points[i + 1]);
  }

 private:
  void Segment(QPoint a, QPoint b) {
    int x0 = a.x(), y0 = a.y();
    const int x1 = b.x(), y1 = b.y();
    if (std::max(x0, x1) < -1 || std::min(x0, x1) >= w_ || std::max(y0, y1) < -1 ||
        std::min(y0, y1) >= h_)
      return;  // nothing of it on the page
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    if (dx > 4 * (w_ + h_) || -dy > 4 * (w_ + h_)) {
      farSegment_(a, b);
      return;
    }
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Stamp(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  void Stamp(int x, int y) {
    for (int yy = y; yy <= y + 1; ++yy) {
      if (yy < 0 || yy >= h_) continue;
      auto* line = reinterpret_cast<QRgb*>(bits_ + static_cast<std::ptrdiff_t>(yy) * stride_);
      if (x >= 0 && x < w_) line[x] = rgb_;
      if (x + 1 >= 0 && x + 1 < w_) line[x + 1] = rgb_;
    }
  }

  uchar* bits_;
  qsizetype stride_;
  int w_, h_;
  QRgb rgb_;
  std::function<void(QPoint, QPoint)> farSegment_;
};

// log10 of the multipliers 1..10 of the vertical grid's frequencies.
constexpr std::array<double, 11> kLog10Multiplier = {
    0, 0, 0.30102999566398120, 0.47712125471966244, 0.60205999132796240, 0.69897000433601886,
    0.77815125038364363, 0.84509804001425681, 0.90308998699194354, 0.95424250943932487, 1};

// Writes text with its top-left corner at (x, y).
void TextOut(QPainter& p, int x, int y, const QString& text) {
  p.drawText(x, y + p.fontMetrics().ascent(), text);
}

void UseFont(QPainter& p, const PlotFont& font) {
  p.setFont(font.ToQFont());
  p.setPen(font.color);
}

QString Fmt(double value, TStringFloatFormat format, int precision, int digits) {
  return QString::fromStdString(FormatFloat(value, format, precision, digits));
}

// The grid values of one axis: the linear divisions, or for a logarithmic
// axis every whole decade and `count` lines between decades.
std::vector<double> GridValues(TMyAxisFormat format, double min, double max, double logMin,
                               double logMax, int count) {
  std::vector<double> values;
  if (format == TMyAxisFormat::Linear) {
    for (int i = 1; i <= count; ++i) values.push_back(min + i * (max - min) / (count + 1));
    return values;
  }
  if (!std::isfinite(logMin) || !std::isfinite(logMax)) return values;
  // Bounds are finite doubles, so their decades lie within about -330..310.
  for (int d = static_cast<int>(std::floor(logMin)); d < logMax && d < 400; ++d) {
    const double low = std::pow(10.0, d);
    const double high = std::pow(10.0, d + 1);
    values.push_back(low);
    for (int i = 1; i <= count; ++i) values.push_back(low + i * (high - low) / (count + 1));
  }
  return values;
}

}  // namespace

int LMyFFTDrawPhase::LabelFrequencyCount() const { return width() < kWideControl ? 4 : 10; }

// Columns of the vertical grid over the frequency domain: m * 10^a Hz for
// a = 1..14 and m = 1..10, in drawing order (m = 1 first in each decade).
std::vector<std::pair<int, int>> LMyFFTDrawPhase::FrequencyGridColumns() const {
  std::vector<std::pair<int, int>> columns;  // (column, multiplier)
  const double perDecade = DomainWidth() / std::log10(DomainTopFrequency());
  for (int a = 1; a <= 14; ++a)
    for (int m = 1; m <= 10; ++m)
      columns.emplace_back(TruncPixel(ScreenX(perDecade * (a + kLog10Multiplier[m]))), m);
  return columns;
}

void LMyFFTDrawPhase::DrawGrid() {
  if (!ControlVisible() || plotPage_.IsEmpty()) return;
  QPainter p(&plotPage_.Bitmap);
  const int w = plotPage_.Width();
  const int h = plotPage_.Height();
  if (showHorzGrid_) {
    for (double v : GridValues(yAxisFormat_, yMin_, yMax_, logYMin_, logYMax_, numHorzGrid_)) {
      const int y = TruncPixel(ScreenY(v));
      if (y >= 0 && y < h) CanvasLine(p, gridColor_, 0, y, w, y);
    }
  }
  if (!showVertGrid_) return;
  if (xAxisFormat_ == TMyAxisFormat::Linear) {
    // The powers of ten in the axis colour, the others in the grid colour; 10
    // of one decade is drawn again as 1 of the next, so decades end up in the
    // axis colour.
    for (auto [x, m] : FrequencyGridColumns())
      if (x >= 0 && x < w) CanvasLine(p, m == 1 ? axisColor_ : gridColor_, x, 0, x, h);
    return;
  }
  for (double v : GridValues(xAxisFormat_, xMin_, xMax_, logXMin_, logXMax_, numVertGrid_)) {
    const int x = TruncPixel(ScreenX(v));
    if (x >= 0 && x < w) CanvasLine(p, gridColor_, x, 0, x, h);
  }
}

void LMyFFTDrawPhase::DrawTicks() {
  if (!ControlVisible() || plotPage_.IsEmpty()) return;
  QPainter p(&plotPage_.Bitmap);
  const int w = plotPage_.Width();
  const int h = plotPage_.Height();
  if (showHorzTicks_) {
    for (double v : GridValues(yAxisFormat_, yMin_, yMax_, logYMin_, logYMax_, numHorzGrid_)) {
      const int y = TruncPixel(ScreenY(v));
      if (y >= 0 && y < h) CanvasLine(p, axisColor_, 0, y, horzTickLength_, y);
    }
  }
  if (!showVertTicks_) return;
  if (xAxisFormat_ == TMyAxisFormat::Linear) {
    // Two pixels longer than the tick length.
    for (auto [x, m] : FrequencyGridColumns())
      if (x >= 0 && x < w) CanvasLine(p, axisColor_, x, h, x, h - vertTickLength_ - 2);
    return;
  }
  for (double v : GridValues(xAxisFormat_, xMin_, xMax_, logXMin_, logXMax_, numVertGrid_)) {
    const int x = TruncPixel(ScreenX(v));
    if (x >= 0 && x < w) CanvasLine(p, axisColor_, x, h, x, h - vertTickLength_);
  }
}

void LMyFFTDrawPhase::DrawAxis() {
  if (!ControlVisible() || plotPage_.IsEmpty()) return;
  QPainter p(&plotPage_.Bitmap);
  const int w = plotPage_.Width();
  const int h = plotPage_.Height();
  p.setPen(QPen(axisColor_, 1));
  const bool box = axisStyle_ == TMyAxisStyle::Box || axisStyle_ == TMyAxisStyle::CenteredBox;
  const bool centred =
      axisStyle_ == TMyAxisStyle::Centered || axisStyle_ == TMyAxisStyle::CenteredBox;
  if (box) p.drawRect(0, 0, w - 1, h - 1);  // the outermost pixels of the page
  if (centred) {
    if (yMax_ != yMin_) {
      const int y = TruncPixel(ScreenY(0));
      CanvasLine(p, axisColor_, 0, y, w, y);
    }
    if (xMax_ != xMin_) CanvasLine(p, axisColor_, TruncPixel(ScreenX(0)), 0, TruncPixel(ScreenX(0)), h);
  }
  if (axisStyle_ == TMyAxisStyle::LB) {
    CanvasLine(p, axisColor_, 0, 0, 0, h - 1);
    CanvasLine(p, axisColor_, 0, h - 1, w, h - 1);
  }
}

void LMyFFTDrawPhase::DrawOnePlot(const TPlotListMember& curve) {
  if (!ControlVisible() || plotPage_.IsEmpty() || curve.NumPoints <= 0) return;
  const int w = plotPage_.Width();
  const int h = plotPage_.Height();
  // The painter is needed only for squares and far-off segments.
  std::optional<QPainter> painter;
  auto canvas = [&]() -> QPainter& {
    if (!painter) {
      painter.emplace(&plotPage_.Bitmap);
      painter->setPen(QPen(curve.Color, 2));
    }
    return *painter;
  };
  TwoPixelPen pen(plotPage_.Bitmap, curve.Color, [&](QPoint a, QPoint b) { canvas().drawLine(a, b); });
  const bool filled = curve.Style == TMyPlotStyle::Points || curve.Style == TMyPlotStyle::LinePoints;
  const QColor brush = filled ? curve.Color : color_;
  const bool lines = curve.Style == TMyPlotStyle::Line || curve.Style == TMyPlotStyle::LinePoints ||
                     curve.Style == TMyPlotStyle::LineOpenPoints;
  const bool squares = curve.Style != TMyPlotStyle::Line;
  const int ps = pointSize_;
  auto square = [&](QPoint c) {
    QPainter& p = canvas();
    p.fillRect(c.x() - ps, c.y() - ps, 2 * ps, 2 * ps, brush);
    p.drawRect(c.x() - ps, c.y() - ps, 2 * ps - 1, 2 * ps - 1);
  };

  // Consecutive points joined by lines are drawn as one polyline; a point far
  // outside the page ends the run and the next run starts from it.
  std::vector<QPoint> run;
  run.reserve(static_cast<std::size_t>(curve.NumPoints) + 1);
  auto flush = [&]() {
    if (lines && run.size() >= 2) {
      if (!squares) CollapseColumns(run);
      pen.Polyline(run);
    }
    run.clear();
  };
  run.emplace_back(TruncPixel(FFTScreenX(curve.X[0])), TruncPixel(FFTScreenY(curve.Y[0])));
  for (int i = 0; i < curve.NumPoints; ++i) {
    const QPoint pt(TruncPixel(FFTScreenX(curve.X[i])), TruncPixel(FFTScreenY(curve.Y[i])));
    if (pt.x() < -2 * w || pt.x() >= 3 * w || pt.y() < -2 * h || pt.y() >= 3 * h) {
      flush();
      run.push_back(pt);
      continue;
    }
    if (lines && run.back() != pt) run.push_back(pt);
    if (squares) {
      // Each square lies over the line that reaches its point.
      if (lines) {
        flush();
        run.push_back(pt);
      }
      square(pt);
    }
  }
  flush();
}

void LMyFFTDrawPhase::DrawXAxisLabels() {
  if (!showXLabel_ || !firstPaintDone_) return;
  labelRange_.xMin = xMin_;
  labelRange_.xMax = xMax_;
  xLabelPage_.Clear(color_);
  xLabelPage_.SetFont(axisLabelFont_);
  if (!xLabelPage_.IsEmpty()) {
    QPainter p(&xLabelPage_.Bitmap);
    UseFont(p, axisLabelFont_);
    const QFontMetrics& m = p.fontMetrics();
    for (int i = 0; i < LabelFrequencyCount(); ++i) {
      const double f = kLabelFrequencies[static_cast<std::size_t>(i)];
      const double x = ScreenX(DomainX(f));
      const QString text = f < 1000 ? Fmt(f, xLabelFormat_, xLabelPrecision_, xLabelDigits_) + "Hz"
                                    : Fmt(f * 0.001, xLabelFormat_, xLabelPrecision_, xLabelDigits_) + "KHz";
      TextOut(p, TruncPixel(x - m.horizontalAdvance(text) / 2.0), 1, text);
    }
  }
  UpdatePaintPage(xLabelPage_);
}

void LMyFFTDrawPhase::DrawYAxisLabels() {
  if (!showYLabel_ || !firstPaintDone_) return;
  labelRange_.yMin = yMin_;
  labelRange_.yMax = yMax_;
  yLabelPage_.Clear(color_);
  yLabelPage_.SetFont(axisLabelFont_);
  if (!yLabelPage_.IsEmpty()) {
    QPainter p(&yLabelPage_.Bitmap);
    UseFont(p, axisLabelFont_);
    const QFontMetrics& m = p.fontMetrics();
    const int pageWidth = yLabelPage_.Width();
    const int th = m.height();
    auto write = [&](int y, const QString& text) {
      TextOut(p, pageWidth - m.horizontalAdvance(text) - 2, y, text);
    };
    for (const AxisLabel& label : YAxisLabels()) {
      switch (label.anchor) {
        case LabelAnchor::Top: write(0, label.text); break;
        case LabelAnchor::AboveRow: write(TruncPixel(ScreenY(label.value) - th), label.text); break;
        case LabelAnchor::CentredOnRow:
          write(TruncPixel(ScreenY(label.value) - th / 2), label.text);
          break;
      }
    }
  }
  UpdatePaintPage(yLabelPage_);
}

std::vector<LMyFFTDrawPhase::AxisLabel> LMyFFTDrawPhase::YAxisLabels() const {
  std::vector<AxisLabel> labels;
  const double s = yLabelScale_;
  auto text = [&](double value) {
    return Fmt(value, yLabelFormat_, yLabelPrecision_, yLabelDigits_) + yLabel_;
  };
  if (yAxisFormat_ == TMyAxisFormat::Linear) {
    labels.push_back({yMax_, "+" + text(yMax_ * s), LabelAnchor::Top});  // "+" whatever the sign
    labels.push_back({yMin_, text(yMin_ * s), LabelAnchor::AboveRow});
    const double step = (yMax_ - yMin_) / (numHorzGrid_ + 1);
    for (int j = 2; j <= numHorzGrid_; j += 2) {
      const double value = yMin_ + j * step;
      labels.push_back({value, (value > 0 ? "+" : "") + text(step * s * j + yMin_ * s),
                        LabelAnchor::CentredOnRow});
    }
  } else if (std::isfinite(logYMin_) && std::isfinite(logYMax_)) {
    for (int e = static_cast<int>(std::floor(logYMin_)) + 1; e < logYMax_ && e < 400; ++e)
      labels.push_back({std::pow(10.0, e), text(std::pow(10.0, e * s)), LabelAnchor::CentredOnRow});
  }
  return labels;
}

void LMyFFTDrawPhase::DrawTitles() {
  if (!firstPaintDone_) return;
  plotTitlePage_.Clear(color_);
  if (showPlotTitle_ && !plotTitlePage_.IsEmpty()) {
    QPainter p(&plotTitlePage_.Bitmap);
    UseFont(p, plotTitleFont_);
    const int tw = p.fontMetrics().horizontalAdvance(plotTitle_);
    const int th = p.fontMetrics().height();
    TextOut(p, (plotPage_.Width() - tw) / 2 + plotPage_.Dest.left,
            plotTitlePage_.Height() - 3 * th / 2, plotTitle_);
  }
  UpdatePaintPage(plotTitlePage_);
  if (showXTitle_) {
    xTitlePage_.Clear(color_);
    if (!xTitlePage_.IsEmpty()) {
      QPainter p(&xTitlePage_.Bitmap);
      UseFont(p, axisTitleFont_);
      const int tw = p.fontMetrics().horizontalAdvance(xTitle_);
      const int th = p.fontMetrics().height();
      TextOut(p, (xTitlePage_.Width() - tw) / 2, xTitlePage_.Height() - 3 * th / 2, xTitle_);
    }
    UpdatePaintPage(xTitlePage_);
  }
  if (showYTitle_) {
    yTitlePage_.Clear(color_);
    if (!yTitlePage_.IsEmpty()) {
      QPainter p(&yTitlePage_.Bitmap);
      UseFont(p, axisTitleFont_);
      const int tw = p.fontMetrics().horizontalAdvance(yTitle_);
      const int th = p.fontMetrics().height();
      TextOut(p, th / 2, (plotPage_.Height() - tw) / 2, yTitle_);
    }
    UpdatePaintPage(yTitlePage_);
  }
  rightMarginPage_.Clear(color_);
  UpdatePaintPage(rightMarginPage_);
}

void LMyFFTDrawPhase::DrawMouseCoord() {
  if (!showCoordinates_ || !ControlVisible()) return;
  mouseCoordPage_.SetFont(mouseCoordFont_);
  mouseCoordPage_.Clear(color_);
  if (!mouseCoordPage_.IsEmpty()) {
    QPainter p(&mouseCoordPage_.Bitmap);
    UseFont(p, mouseCoordFont_);
    const int th = p.fontMetrics().height();
    const auto lines = MouseCoordLines();
    TextOut(p, 0, 0, lines[0]);
    TextOut(p, 0, th + 3, lines[1]);
  }
  UpdatePaintPage(mouseCoordPage_);
}

// The EQ overlay of the response plot: band markers, the selected band's
// parameter text and translucent fill, the marker line and the free text.
//
// The operations only record state; the painters draw it over each copy of
// the plot page (see UpdatePaintPage), so what is shown always matches the
// recorded state and nothing is drawn twice into one frame.
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "eqview/band_parameter_text.h"
#include "eqview/cardinal_spline.h"
#include "eqview/filter_block.h"
#include "eqview/lmy_fft_draw_phase.h"
#include "eqview/pixel_math.h"

namespace {
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kFillColor(128, 128, 128, 30);
constexpr int kMarkerLabelPoints = 11;
constexpr int kParamTextPoints = 8;
// Spline segments that stay this close to a straight line are drawn as one:
// well under a pixel, and the fill of a dense 4096-point curve gets cheap.
constexpr double kSplineLineTolerance = 0.5;
// Markers and their texts reach at most this far from the marker's centre.
constexpr int kMarkerReach = 80;
// Half the side of a marker's shape image: room for the widest pen.
constexpr int kSpriteCentre = 16;

bool ValidMarker(int index) { return index >= 0 && index < LMyFFTDrawPhase::kMarkerCount; }

QFont FixedFont(int points) {
  PlotFont font;
  font.pixelSize = PointsToPixels(points);
  return font.ToQFont();
}

void TextAt(QPainter& p, int x, int y, const QString& text) {
  p.drawText(x, y + p.fontMetrics().ascent(), text);
}
}  // namespace

// ---------------------------------------------------------------- operations

void LMyFFTDrawPhase::DrawBlock(double y, double x, const QColor& color, int index, bool hidden,
                                int kind) {
  if (!ValidMarker(index)) return;
  OverlayMarker& m = markers_[static_cast<std::size_t>(index)];
  m.x = FiniteCurveValue(x);
  m.y = FiniteCurveValue(y);
  m.color = color;
  SetBlockPosition(ScreenX(m.x), ScreenY(m.y), index);
  m.kind = kind;
  m.hidden = hidden;
}

void LMyFFTDrawPhase::SetBlockParameter(int index, double frequency, double gain, double q, int type) {
  if (!ValidMarker(index)) return;
  OverlayMarker& m = markers_[static_cast<std::size_t>(index)];
  m.frequency = FiniteCurveValue(frequency);
  m.gain = FiniteCurveValue(gain);
  m.q = FiniteCurveValue(q);
  m.type = type;
}

void LMyFFTDrawPhase::SetBlockPosition(double sx, double sy, int index) {
  if (!ValidMarker(index)) return;
  OverlayMarker& m = markers_[static_cast<std::size_t>(index)];
  m.screenX = sx;
  m.screenY = sy;
  m.pos = QPoint(TruncPixel(sx), TruncPixel(sy));
}

QPoint LMyFFTDrawPhase::GetBlockPos(int index) const {
  if (!ValidMarker(index)) return QPoint(0, 0);
  return markers_[static_cast<std::size_t>(index)].pos;
}

void LMyFFTDrawPhase::DrawParam(int kind, double level, double x, float frequency, double q,
                                const QColor& color) {
  paramKind_ = kind;
  paramLevel_ = FiniteCurveValue(level);
  paramX_ = FiniteCurveValue(x);
  paramFrequency_ = std::isfinite(frequency) ? frequency : 0.0f;
  paramQ_ = FiniteCurveValue(q);
  paramColor_ = color;
}

void LMyFFTDrawPhase::DrawCurveFill(int /*kind*/, const double* curve, int count) {
  if (curve == nullptr || count <= 0) return;
  count = std::min(count, kCurvePoints);
  for (int i = 0; i < count; ++i) curveCopy_[static_cast<std::size_t>(i)] = FiniteCurveValue(curve[i]);
}

void LMyFFTDrawPhase::DrawTextA(int x, int y, int size, const QColor& color, const QString& fontName,
                                const QString& text) {
  textX_ = x;
  textY_ = y;
  textSize_ = size;
  textColor_ = color;
  textFont_ = fontName;
  text_ = text;
}

void LMyFFTDrawPhase::DrawLine(double x, const QColor& color, bool marker) {
  lineX_ = FiniteCurveValue(x);
  lineColor_ = color;
  lineMarker_ = marker;
  lineVisible_ = true;
  lineScreenX_ = TruncPixel(ScreenX(lineX_));
}

void LMyFFTDrawPhase::SetLineSize(int width) {
  if (width != lineSize_) lineSize_ = width;
}

// ---------------------------------------------------------------- painters

void LMyFFTDrawPhase::PaintOverlay(QPainter& painter) {
  BlockPaint(painter);
  if (lineVisible_) LinePaint(painter);
  TextPaint(painter);
  CuveDisplayPaint(painter);
}

void LMyFFTDrawPhase::PaintMarker(QPainter& p, int index, int penWidth) {
  const OverlayMarker& m = markers_[static_cast<std::size_t>(index)];
  if (m.kind < 0 || m.kind > 3) return;
  const int sx = TruncPixel(ScreenX(m.x));
  const int sy = TruncPixel(ScreenY(m.y));
  if (sx < -kMarkerReach || sy < -kMarkerReach || sx > plotPage_.Width() + kMarkerReach ||
      sy > plotPage_.Height() + kMarkerReach)
    return;  // nothing of it would show
  p.drawImage(sx - kSpriteCentre, sy - kSpriteCentre, MarkerSprite(m.kind == 1, m.color, penWidth));
  p.setPen(kWhite);
  if (m.kind <= 1) {
    p.setFont(FixedFont(kMarkerLabelPoints));
    TextAt(p, sx - 3, sy - 23, QString::number(index + 1));
  } else {
    p.setFont(FixedFont(kParamTextPoints));
    TextAt(p, sx - 8, sy - 20, m.kind == 2 ? "LPF" : "HPF");
  }
}

// The marker's shape, stroked with a wide pen, once per shape and colour: its
// pixels are the same wherever it is placed, and the overlay is painted at
// every pointer move.
const QImage& LMyFFTDrawPhase::MarkerSprite(bool circle, const QColor& color, int penWidth) {
  for (const MarkerShape& shape : markerShapes_)
    if (shape.circle == circle && shape.color == color && shape.penWidth == penWidth) return shape.image;
  QImage image(2 * kSpriteCentre, 2 * kSpriteCentre, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setPen(QPen(color, penWidth));
    p.setBrush(QBrush(color, Qt::CrossPattern));
    // The 6 x 6 box from the centre - 3, right and bottom edge excluded.
    const QRect box(kSpriteCentre - 3, kSpriteCentre - 3, 5, 5);
    if (circle)
      p.drawEllipse(box);
    else
      p.drawRect(box);
  }
  markerShapes_.push_back({circle, color, penWidth, image});
  return markerShapes_.back().image;
}

void LMyFFTDrawPhase::BlockPaint(QPainter& p) {
  for (int i = 0; i < kMarkerCount; ++i) {
    const OverlayMarker& m = markers_[static_cast<std::size_t>(i)];
    if (m.hidden) continue;
    PaintMarker(p, i, 5);
    const bool selected = m.x == paramX_ && m.y == paramLevel_;
    if (m.kind != 1 || !parameterDisplay_ || selected) continue;
    // The band's own PeqType; a bypassed (flat) band has none and shows no text.
    const int kind = MarkerTextKind(static_cast<int>(m.type));
    if (kind >= 0) ShowParam(p, kind, m.gain, m.x, m.frequency, m.q, kWhite, false);
  }
}

void LMyFFTDrawPhase::ShowParam(QPainter& p, int kind, double level, double x, double frequency,
                                double q, const QColor& color, bool selectedBand) {
  const std::vector<ParamLine> lines = BandParameterLines(kind, level, frequency, q, selectedBand);
  if (lines.empty()) return;
  const int sx = TruncPixel(ScreenX(x));
  const int sy = TruncPixel(ScreenY(level));
  p.setPen(QPen(color, 1));
  p.setFont(FixedFont(kParamTextPoints));
  for (const ParamLine& line : lines)
    TextAt(p, sx - 20, sy + line.rowOffset, QString::fromStdString(line.text));
}

void LMyFFTDrawPhase::LinePaint(QPainter& p) {
  const double sx = ScreenX(lineX_);
  const int x = TruncPixel(sx);
  p.setPen(QPen(kRed, 1, Qt::DotLine));
  const int bottom = height() - 10;
  if (bottom > 0) p.drawLine(x, 0, x, bottom - 1);
  p.setPen(QPen(kRed, 1));
  if (lineMarker_) {
    const int y = TruncPixel(ScreenY(-3.0));
    p.setPen(QPen(kYellow, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(x - 4, y - 4, 7, 7);
  }
  lineScreenX_ = x;
}

void LMyFFTDrawPhase::TextPaint(QPainter& p) {
  if (text_.isEmpty()) return;
  QFont font = FixedFont(textSize_);
  if (!textFont_.isEmpty()) font.setFamily(textFont_);  // the system's nearest when missing
  p.setFont(font);
  p.setPen(textColor_);
  TextAt(p, textX_, textY_, text_);
}

void LMyFFTDrawPhase::CuveDisplayPaint(QPainter& p) {
  if (!curveDisplay_) return;
  ShowParam(p, paramKind_, paramLevel_, paramX_, paramFrequency_, paramQ_, paramColor_, true);
  PaintCurveFill(p);
}

void LMyFFTDrawPhase::PaintCurveFill(QPainter& p) {
  const double w = plotPage_.Width();
  const double h = plotPage_.Height();
  if (w <= 0 || h <= 0) return;
  // The curve's pixels; a run of points on one pixel is one point of the
  // spline (it is drawn once per pointer move, so its buffer stays).
  std::vector<QPointF>& points = fillPoints_;
  points.clear();
  points.reserve(curveCopy_.size());
  const double xScale = w / (xMax_ - xMin_);
  const double yScale = h / (yMax_ - yMin_);
  for (std::size_t i = 0; i < curveCopy_.size(); ++i) {
    const double x = (static_cast<double>(i) - xMin_) * xScale;
    const double y = h - (curveCopy_[i] - yMin_) * yScale;
    const QPointF point(TruncPixel(x), TruncPixel(y));
    if (points.empty() || points.back() != point) points.push_back(point);
  }
  QPainterPath path = CardinalSplinePath(points, 0.5, kSplineLineTolerance);
  path.setFillRule(Qt::OddEvenFill);

  // The outline follows the curve only: it is drawn before the closing lines.
  p.setPen(QPen(kFillColor, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);

  const int xL = TruncPixel(ScreenX(10));
  const int xR = TruncPixel(ScreenX(20000));
  const int y0 = TruncPixel(ScreenY(0));
  const int yTop = TruncPixel(ScreenY(yMax_));
  const int yBottom = TruncPixel(ScreenY(yMin_));
  const int yEdge = paramLevel_ >= 0 ? yTop : yBottom;
  switch (paramKind_) {
    case 0:
      path.lineTo(xL, y0);
      path.lineTo(xR, y0);
      break;
    case 1:
      path.lineTo(xR, y0);
      path.lineTo(xL, y0);
      path.lineTo(xL, yEdge);
      break;
    case 2:
      path.lineTo(xR, yEdge);
      path.lineTo(xR, y0);
      path.lineTo(xL, y0);
      break;
    default:
      if (paramKind_ >= 3) {
        path.lineTo(xR, y0);
        path.lineTo(xR, yBottom);
        path.lineTo(xL, yBottom);
      }
      break;
  }
  p.fillPath(path, kFillColor);
}

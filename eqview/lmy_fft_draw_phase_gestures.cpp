// Pointer gestures of the response plot: pan, zoom, rubber band, fit on a
// double click, and the read-out of the pointer's plot values. The EQ windows
// handle the pointer themselves; these run only when an owner calls them.
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "eqview/lmy_fft_draw_phase.h"

namespace {

// A zoom keeps an axis usable only while its width stays finite, of the
// same sign and not vanishingly small against the old one: equal bounds
// would divide every transform by zero.
bool KeepsWidth(double oldWidth, double newWidth) {
  constexpr double kSmallestShare = 1e-9;
  return std::isfinite(newWidth) && newWidth / oldWidth > kSmallestShare;
}

}  // namespace

std::array<QString, 2> LMyFFTDrawPhase::MouseCoordLines() const {
  return {"x = " + QString::fromStdString(FormatFloat(mouseX_, xLabelFormat_, xLabelPrecision_,
                                                      xLabelDigits_)),
          "y = " + QString::fromStdString(FormatFloat(mouseY_, yLabelFormat_, yLabelPrecision_,
                                                      yLabelDigits_))};
}

void LMyFFTDrawPhase::MouseDown1(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                 int y) {
  if (button == Qt::LeftButton) {
    if (shift == Qt::AltModifier) {
      zooming_ = true;
    } else if (shift == Qt::ControlModifier) {
      rubberBanding_ = true;
    } else {
      panning_ = true;
    }
    if (rubberBanding_ && MouseControl) {
      bandAnchorX_ = x;
      bandAnchorY_ = y;
      SetRubberBand(PixelRect{x, y, x + 2, y + 2});
    }
  }
  lastMouseX_ = x;
  lastMouseY_ = y;
}

void LMyFFTDrawPhase::MouseMove1(Qt::KeyboardModifiers, int x, int y) {
  const int dx = x - lastMouseX_;
  const int dy = y - lastMouseY_;
  lastMouseX_ = x;
  lastMouseY_ = y;
  // Until the plot area has a size no pixel stands for a plot value.
  if (!PlotAreaHasSize()) return;
  const bool logX = xAxisFormat_ == TMyAxisFormat::Log;
  const bool logY = yAxisFormat_ == TMyAxisFormat::Log;
  const double xWidth = logX ? logXMax_ - logXMin_ : xMax_ - xMin_;
  const double yWidth = logY ? logYMax_ - logYMin_ : yMax_ - yMin_;
  const double deltaX = dx * xWidth / plotPage_.Width();
  const double deltaY = dy * yWidth / plotPage_.Height();
  if (MouseControl) {
    const double fx = std::pow(10.0, deltaX);
    const double fy = std::pow(10.0, deltaY);
    if (panning_) {
      ApplyGestureBounds(logX ? xMin_ / fx : xMin_ - deltaX, logX ? xMax_ / fx : xMax_ - deltaX,
                         logY ? yMin_ * fy : yMin_ + deltaY, logY ? yMax_ * fy : yMax_ + deltaY);
    } else if (zooming_) {
      // Dragging right narrows the horizontal range from both ends, dragging
      // down widens the vertical one.
      if (KeepsWidth(xWidth, xWidth - 2 * deltaX) && KeepsWidth(yWidth, yWidth + 2 * deltaY)) {
        ApplyGestureBounds(logX ? xMin_ * fx : xMin_ + deltaX, logX ? xMax_ / fx : xMax_ - deltaX,
                           logY ? yMin_ / fy : yMin_ - deltaY, logY ? yMax_ * fy : yMax_ + deltaY);
      }
    } else if (rubberBanding_) {
      const int left = std::min(x, bandAnchorX_);
      const int top = std::min(y, bandAnchorY_);
      SetRubberBand(PixelRect{left, top, left + std::abs(x - bandAnchorX_),
                              top + std::abs(y - bandAnchorY_)});
    }
  }
  mouseX_ = PlotX(x);
  mouseY_ = PlotY(y);
  if (!panning_ && !zooming_) DrawMouseCoord();
}

void LMyFFTDrawPhase::MouseUp1(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  panning_ = false;
  zooming_ = false;
  if (rubberBanding_) {
    const std::optional<PixelRect> band = rubberBand_;
    SetRubberBand(std::nullopt);
    // A band without width or height holds no range to zoom to.
    if (MouseControl && band && band->Width() > 0 && band->Height() > 0 && PlotAreaHasSize()) {
      SetXYMinMax(PlotX(band->left), PlotX(band->right), PlotY(band->bottom), PlotY(band->top));
    }
  }
  rubberBanding_ = false;
}

void LMyFFTDrawPhase::DblClick1() {
  if (!MouseControl) return;
  FindYMaxMin();
  FindXMaxMin();
  DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::ApplyGestureBounds(double xMin, double xMax, double yMin, double yMax) {
  SetXYMinMax(xMin, xMax, yMin, yMax);
  if (!autoRedraw_) {
    DrawAllPlots();
    DrawXAxisLabels();
    DrawYAxisLabels();
  }
}

// The band is laid over the surface when the component paints, never drawn
// into it, so page copies made meanwhile cannot leave a trace of it.
void LMyFFTDrawPhase::SetRubberBand(std::optional<PixelRect> band) {
  if (rubberBand_) update(rubberBand_->ToQRect());
  rubberBand_ = band;
  if (rubberBand_) update(rubberBand_->ToQRect());
}

// A dotted outline that inverts what lies under it: the right column and the
// bottom row of the band are outside it, as for every rectangle here.
void LMyFFTDrawPhase::PaintRubberBand(QPainter& painter) const {
  if (!rubberBand_ || surface_.isNull()) return;
  const QRect band = rubberBand_->ToQRect().intersected(surface_.rect());
  if (band.isEmpty()) return;
  const PixelRect edges = *rubberBand_;
  QImage region = surface_.copy(band);
  for (int y = band.top(); y <= band.bottom(); ++y) {
    for (int x = band.left(); x <= band.right(); ++x) {
      const bool onOutline = x == edges.left || x == edges.right - 1 || y == edges.top ||
                             y == edges.bottom - 1;
      if (!onOutline || (x + y) % 2 != 0) continue;
      const QPoint at(x - band.left(), y - band.top());
      region.setPixel(at, region.pixel(at) ^ 0x00FFFFFFu);
    }
  }
  painter.drawImage(band.topLeft(), region);
}

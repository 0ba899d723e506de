// One off-screen page of the response plot: a bitmap, the font its texts are
// written with, and where it lies on the component.
#pragma once
#include <QImage>

#include "eqview/plot_types.h"

class TPaintPage {
 public:
  // The bitmap becomes (right - left) x (bottom - top) pixels; a negative
  // extent counts as 0, so no page ever gets a negative size.
  void SetBounds(int left, int top, int right, int bottom);
  // Fills the whole page with `color`.
  void Clear(const QColor& color);
  void SetFont(const PlotFont& font) { Font = font; }
  // Sets the bitmap width only (Dest and Source keep their values).
  void SetBitmapWidth(int width);

  bool IsEmpty() const { return Bitmap.isNull(); }
  int Width() const { return Bitmap.width(); }
  int Height() const { return Bitmap.height(); }

  QImage Bitmap;
  PixelRect Dest;    // component pixels
  PixelRect Source;  // 0, 0, bitmap width, bitmap height
  PlotFont Font;
};

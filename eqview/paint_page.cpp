/*
 * Keeps an off-screen page's bitmap sized to its destination rectangle, and clears or resizes it.
 * A zero width or height gives a null image, which Clear skips.
 */
#include "eqview/paint_page.h"

#include <algorithm>

namespace {
QImage MakeBitmap(int width, int height) {
  if (width <= 0 || height <= 0) return QImage();
  return QImage(width, height, QImage::Format_RGB32);
}
}  // namespace

void TPaintPage::SetBounds(int left, int top, int right, int bottom) {
  const int width = std::max(0, right - left);
  const int height = std::max(0, bottom - top);
  // The bitmap is recreated only when its size changes, so a call with the same size keeps its
  // pixels.
  if (Bitmap.width() != width || Bitmap.height() != height) Bitmap = MakeBitmap(width, height);
  Source = PixelRect{0, 0, width, height};
  Dest = PixelRect{left, top, left + width, top + height};
}

void TPaintPage::Clear(const QColor& color) {
  if (!Bitmap.isNull()) Bitmap.fill(color);
}

void TPaintPage::SetBitmapWidth(int width) {
  width = std::max(0, width);
  if (width == Bitmap.width()) return;
  QImage resized = MakeBitmap(width, Bitmap.height());
  // A new width drops the old pixels; the page starts black.
  if (!resized.isNull()) resized.fill(Qt::black);
  Bitmap = resized;
}

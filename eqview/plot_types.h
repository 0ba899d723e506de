// Small types of the response plot: its enumerations, the font record of its
// pages and a pixel rectangle with exclusive right and bottom edges.
#pragma once
#include <QColor>
#include <QFont>
#include <QRect>

#include "device/shared_constants.h"

// Which axis lines are drawn.
enum class TMyAxisStyle { Box, Centered, CenteredBox, LB, None };
// Linear or decimal-logarithmic scale of one axis.
enum class TMyAxisFormat { Linear, Log };
// Width N of the horizontal domain: N = 256 * 2^value.
enum class TFFTNumber { n256, n512, n1024, n2048, n4096 };
// Top frequency F of the horizontal domain: 24000 * (value + 1) Hz.
enum class TSampleRate { n48000, n96000, n192000 };
// How a curve is drawn: line; filled squares; squares filled with the
// background colour; line with filled squares; line with background squares.
enum class TMyPlotStyle { Line, Points, OpenPoints, LinePoints, LineOpenPoints };

inline QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Family and pixel size are fixed values, so that text renders the same on
// every machine and offscreen; only the colour differs between the fonts.
inline constexpr const char* kPlotFontFamily = "DejaVu Sans";
inline constexpr int kPlotFontPixelSize = 11;

struct PlotFont {
  QString family = kPlotFontFamily;
  int pixelSize = kPlotFontPixelSize;
  QColor color = QColor(0, 0, 0);

  QFont ToQFont() const {
    QFont font(family);
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
  }
  friend bool operator==(const PlotFont&, const PlotFont&) = default;
};

// Point sizes of the overlay texts are turned into pixels at 96 dots per inch.
inline int PointsToPixels(int points) { return points > 0 ? (points * 4 + 1) / 3 : 1; }

// A rectangle given by its edges; the right column and the bottom row are
// outside it (width = right - left), as the layout and the page copies count.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

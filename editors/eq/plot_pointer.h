// Pointer arithmetic of the EQ windows' response plot: where the pointer is
// on the plot page, whether it is on a band or crossover handle, and the
// frequency and gain a dragged handle takes. Pure functions over the page's
// geometry and axis range, so they can be pinned on a fixed page.
#pragma once

// The plot page as the handlers see it at one event: its origin in the plot
// component's pixels, its size, and the axis range. The horizontal axis is
// the plot's logarithmic frequency domain (4096 log10(f) / log10(48000)),
// the vertical one runs from yMax at the top to yMin at the bottom.
struct PlotPage {
  int originX = 0;
  int originY = 0;
  int width = 0;
  int height = 0;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;

  // Pointer events mean nothing until the page has a size and a range.
  bool IsUsable() const;
};

// A handle on the plot: its marker's page column and the level it stands at
// (a band's gain; 0 for the crossover handles).
struct PlotHandle {
  int markerX = 0;
  double gain = 0;
};

// Whether the pointer at (x, y) (component pixels) is on the handle: at most
// 4 pixels beside the marker's column and, with the pointer's level taken in
// whole dB, less than 2 dB from the handle's level. The hover cursor and the
// press use this one test, so the cross shows exactly where a press grabs.
bool IsOnHandle(const PlotPage& page, int x, int y, const PlotHandle& handle);

// The frequency a dragged handle takes at pointer column x: the grid
// frequency under the pointer, or 19.7 Hz / 20160 Hz beyond the grid's ends.
double DragFrequency(const PlotPage& page, int x);
// The gain of a dragged band at pointer row y, in tenths of a dB: the
// pointer's level cut toward 0 dB to a tenth, within -12..+12 dB.
int DragGainTenths(const PlotPage& page, int y);

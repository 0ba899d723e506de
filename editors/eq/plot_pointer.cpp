#include "editors/eq/plot_pointer.h"

#include <algorithm>
#include <cmath>

#include "device/value_conversions.h"

namespace {

constexpr double kDomainPoints = 4096.0;
constexpr double kDomainTopHz = 48000.0;
constexpr int kColumnReach = 5;     // columns closer than this are on the marker
constexpr double kLevelReach = 2;   // whole-dB levels closer than this are on it
constexpr double kLowestDragHz = 19.7;
constexpr double kHighestDragHz = 20160.0;
constexpr double kBelowGridHz = 19.6;
constexpr double kGainLimitDb = 12.0;
// Far beyond any page; pointer values are held inside it before they become
// integers.
constexpr double kIntegerLimit = 1e7;

int Trunc(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -kIntegerLimit, kIntegerLimit));
}

// The axis value under pointer column x.
double AxisX(const PlotPage& p, int x) {
  return p.xMin + (x - p.originX) / static_cast<double>(p.width) * (p.xMax - p.xMin);
}

// How far below the page's top edge pointer row y is, in axis units. The
// product comes first, so whole pixels on a page of whole units per pixel
// give exact values.
double DepthY(const PlotPage& p, int y) {
  return (y - p.originY) * (p.yMax - p.yMin) / static_cast<double>(p.height);
}

}  // namespace

bool PlotPage::IsUsable() const {
  return width > 0 && height > 0 && std::isfinite(xMin) && std::isfinite(xMax) &&
         std::isfinite(yMin) && std::isfinite(yMax) && xMax != xMin && yMax != yMin;
}

bool IsOnHandle(const PlotPage& page, int x, int y, const PlotHandle& handle) {
  if (!page.IsUsable() || !std::isfinite(handle.gain)) return false;
  // The pointer's page column, the same pixels the marker's column counts.
  const int column = x - page.originX;
  // The pointer's level in whole dB with its sign reversed; below 0 dB the
  // cut toward the top is taken one further, so a marker's zone is about
  // 2 dB toward 0 dB and 1 dB away from it on either side of the line.
  double level = Trunc(DepthY(page, y)) + page.yMin;
  if (handle.gain < 0) level += 1;
  return std::abs(column - handle.markerX) < kColumnReach &&
         std::abs(level + handle.gain) < kLevelReach;
}

double DragFrequency(const PlotPage& page, int x) {
  if (!page.IsUsable()) return kLowestDragHz;
  const double xv = AxisX(page, x);
  const double hz = std::pow(10.0, std::log10(kDomainTopHz) * xv / kDomainPoints);
  if (!(hz > 0)) return kLowestDragHz;
  if (!std::isfinite(hz)) return kHighestDragHz;
  // One grid point beyond either end is enough to fall outside the range.
  const double snapped = IndexToFreq(std::clamp(FreqToIndex(hz), -1, 301));
  if (snapped < kBelowGridHz) return kLowestDragHz;
  if (snapped > kHighestDragHz) return kHighestDragHz;
  return snapped;
}

int DragGainTenths(const PlotPage& page, int y) {
  if (!page.IsUsable()) return 0;
  const double level = std::clamp(page.yMin + DepthY(page, y), -kGainLimitDb, kGainLimitDb);
  return Trunc(-level * 10.0);
}

// Pointer arithmetic of the response plot on a fixed page: 10 pixels per dB
// from +18 dB at the top to -18 dB at the bottom, the EQ windows' frequency
// domain across 550 pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "device/value_conversions.h"
#include "editors/eq/plot_pointer.h"

namespace {

PlotPage FixedPage() {
  PlotPage page;
  page.originX = 40;
  page.originY = 10;
  page.width = 550;
  page.height = 360;
  page.xMin = 966;
  page.xMax = 3940;
  page.yMin = -18;
  page.yMax = 18;
  return page;
}

// The pointer row of a level in dB on the fixed page.
int RowOf(double db) { return 10 + static_cast<int>(std::lround((18.0 - db) * 10)); }

TEST(PlotPointer, HandleZonesAndTheirEdges) {
  const PlotPage page = FixedPage();
  const int marker = 200;  // page column
  const int x = page.originX + marker;
  const struct {
    const char* name;
    double gain;
    int dx;
    double pointerDb;
    bool on;
  } cases[] = {
      {"on the marker", 5.0, 0, 5.0, true},
      {"4 columns right", 5.0, 4, 5.0, true},
      {"4 columns left", 5.0, -4, 5.0, true},
      {"5 columns right", 5.0, 5, 5.0, false},
      {"5 columns left", 5.0, -5, 5.0, false},
      // A band at +5 dB is on from just above +3 dB up to +6 dB.
      {"+6.0 dB", 5.0, 0, 6.0, true},
      {"+6.1 dB", 5.0, 0, 6.1, false},
      {"+3.5 dB", 5.0, 0, 3.5, true},
      {"+3.1 dB", 5.0, 0, 3.1, true},
      {"+3.0 dB", 5.0, 0, 3.0, false},
      {"+2.9 dB", 5.0, 0, 2.9, false},
      // A band at -5 dB from just above -6 dB up to -3 dB.
      {"-3.0 dB", -5.0, 0, -3.0, true},
      {"-2.9 dB", -5.0, 0, -2.9, false},
      {"-5.9 dB", -5.0, 0, -5.9, true},
      {"-6.0 dB", -5.0, 0, -6.0, false},
      // A crossover handle (0 dB) from just above -2 dB up to +1 dB.
      {"handle, +1.0 dB", 0.0, 0, 1.0, true},
      {"handle, +1.1 dB", 0.0, 0, 1.1, false},
      {"handle, -1.9 dB", 0.0, 0, -1.9, true},
      {"handle, -2.0 dB", 0.0, 0, -2.0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsOnHandle(page, x + c.dx, RowOf(c.pointerDb), PlotHandle{marker, c.gain}), c.on)
        << c.name;
}

TEST(PlotPointer, NothingIsHitOnAPageWithoutSizeOrRange) {
  PlotPage page = FixedPage();
  const int x = page.originX + 100;
  const int y = RowOf(0);
  EXPECT_TRUE(IsOnHandle(page, x, y, PlotHandle{100, 0}));
  for (auto spoil : {+[](PlotPage& p) { p.width = 0; }, +[](PlotPage& p) { p.height = 0; },
                     +[](PlotPage& p) { p.xMax = p.xMin; },
                     +[](PlotPage& p) { p.yMin = std::numeric_limits<double>::quiet_NaN(); }}) {
    PlotPage bad = FixedPage();
    spoil(bad);
    EXPECT_FALSE(bad.IsUsable());
    EXPECT_FALSE(IsOnHandle(bad, x, y, PlotHandle{100, 0}));
  }
  EXPECT_FALSE(IsOnHandle(page, x, y, PlotHandle{100, std::numeric_limits<double>::infinity()}));
}

TEST(PlotPointer, DraggedFrequenciesLieOnTheGridAndStopAtItsEnds) {
  const PlotPage page = FixedPage();
  for (int x : {page.originX - 1000000, page.originX - 200, page.originX})
    EXPECT_EQ(DragFrequency(page, x), 19.7) << x;
  for (int x : {page.originX + page.width, page.originX + 5000, 2000000000})
    EXPECT_EQ(DragFrequency(page, x), 20160.0) << x;
  for (int column = 60; column < 520; column += 37) {
    const double xv = page.xMin + column / 550.0 * (page.xMax - page.xMin);
    const double under = std::pow(10.0, std::log10(48000.0) * xv / 4096.0);
    const double hz = DragFrequency(page, page.originX + column);
    EXPECT_EQ(hz, IndexToFreq(FreqToIndex(under))) << column;
    EXPECT_LE(std::abs(std::log2(hz / under)), 1.0 / 60 + 1e-9) << column;  // half a grid step
  }
}

TEST(PlotPointer, DraggedGainsFollowThePointerWithinTwelveDecibels) {
  PlotPage page = FixedPage();
  page.height = 3600;  // 100 pixels per dB: levels to the hundredth
  auto row = [&](double db) { return 10 + static_cast<int>(std::lround((18.0 - db) * 100)); };
  const struct {
    double pointerDb;
    int tenths;
  } cases[] = {
      {6.37, 63},  {-3.25, -32}, {0.0, 0},     {0.05, 0},    {-0.05, 0},
      {12.0, 120}, {13.7, 120},  {-12.0, -120}, {-17.9, -120},
  };
  for (const auto& c : cases) EXPECT_EQ(DragGainTenths(page, row(c.pointerDb)), c.tenths) << c.pointerDb;
  EXPECT_EQ(DragGainTenths(page, -100000), 120);   // far above the page
  EXPECT_EQ(DragGainTenths(page, 100000000), -120);  // far below
}

}  // namespace

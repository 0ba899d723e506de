/*
 * Checks how Plot computes filter-block responses, sums them into the total block, and hands
 * markers, band text, fills and curves to a ResponseGraph. RecordingGraph keeps the name of each
 * call, in order, in calls, and keeps each call's arguments in one vector per call kind. A test
 * can then drive the plot and compare both the call order and the values. The PlotTest fixture
 * wires a Plot to such a recorder; the last test builds a Plot with no graph.
 */
#include "eqview/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Records what the calculator hands to the plot.
struct RecordingGraph : ResponseGraph {
  struct Marker {
    double y, x;
    Rgb colour;
    int index;
    bool hidden;
    int kind;
  };
  struct Parameter {
    int index;
    double frequency, gain, q;
    int type;
  };
  struct Param {
    int kind;
    double level, x;
    float frequency;
    double q;
    Rgb colour;
  };
  struct Curve {
    std::vector<double> y;
    int id;
    Rgb colour;
    int style;
  };
  // Names of the overridden calls in arrival order, so a test can check call order on its own.
  std::vector<std::string> calls;
  std::vector<Marker> markers;
  std::vector<Parameter> parameters;
  std::vector<Param> params;
  std::vector<std::vector<double>> fills;
  std::vector<Curve> curves;
  std::vector<bool> curveDisplay;

  void DrawBlock(double y, double x, Rgb colour, int index, bool hidden, int kind) override {
    calls.push_back("DrawBlock");
    markers.push_back({y, x, colour, index, hidden, kind});
  }
  void SetBlockParameter(int index, double frequency, double gain, double q, int type) override {
    calls.push_back("SetBlockParameter");
    parameters.push_back({index, frequency, gain, q, type});
  }
  void DrawParam(int kind, double level, double x, float frequency, double q, Rgb colour) override {
    calls.push_back("DrawParam");
    params.push_back({kind, level, x, frequency, q, colour});
  }
  // Copies count values out of curve, so a later change to the block's response leaves the
  // recording as it was.
  void DrawCurveFill(int, const double* curve, int count) override {
    calls.push_back("DrawCurveFill");
    fills.emplace_back(curve, curve + count);
  }
  void SetCurveDisplay(bool show) override {
    calls.push_back("SetCurveDisplay");
    curveDisplay.push_back(show);
  }
  bool FFTDraw(const double* y, int count, int curveId, Rgb colour, int style) override {
    calls.push_back("FFTDraw");
    curves.push_back({std::vector<double>(y, y + count), curveId, colour, style});
    // Returns false for the first curve drawn and true for every later one.
    return curves.size() > 1;
  }
};

class PlotTest : public ::testing::Test {
 protected:
  RecordingGraph graph;
  Plot plot{&graph};
};

// Running mode 1 after mode 0 on the same plot also checks that SetPhaseMode reaches every block,
// not just a new one.
TEST_F(PlotTest, ANewPlotIsFlatInBothModesAndDrawsAFlatTotal) {
  for (uint8_t mode : {0, 1}) {
    plot.SetPhaseMode(mode);
    for (int b = 0; b < Plot::BlockCount; ++b) {
      FilterBlock* block = plot.Block(b);
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(block->PhaseMode, mode);
      block->Compute();
      for (double v : block->Response) ASSERT_EQ(v, 0.0) << b;
    }
    plot.DrawSum(3);
    ASSERT_FALSE(graph.curves.empty());
    const auto& curve = graph.curves.back();
    EXPECT_EQ(curve.id, 12);
    EXPECT_EQ(curve.colour, SumColours[3]);
    EXPECT_EQ(curve.style, 0);
    ASSERT_EQ(curve.y.size(), 4096u);
    for (double v : curve.y) ASSERT_EQ(v, 0.0);
  }
}

TEST_F(PlotTest, PhaseModeIsStoredButCurvesWaitForTheCaller) {
  plot.Block(0)->SetFilter(0, 1000, 0.7, kLowPass2);
  // Index 2625 is where 1 kHz lies on the 4096-point log scale: 4096 * log10(1000) / log10(48000)
  // = 4096 * 3 / 4.681 ≈ 2624.9.
  const double magnitudeAt1k = plot.Block(0)->Response[2625];
  plot.SetPhaseMode(1);
  EXPECT_EQ(plot.GetPhaseMode(), 1);
  // A mode change leaves computed responses as they were until Compute runs again.
  EXPECT_EQ(plot.Block(0)->Response[2625], magnitudeAt1k);
  plot.Block(0)->Compute();
  EXPECT_NEAR(plot.Block(0)->Response[2625], -9.0, 0.1);  // -90 degrees at the corner
  // Mode 7 is ignored and the mode set before stays.
  plot.SetPhaseMode(7);
  EXPECT_EQ(plot.GetPhaseMode(), 1);
}

TEST_F(PlotTest, SumAddsBlocksZeroToElevenOnly) {
  plot.Block(0)->SetFilter(6, 1000, 1, kPeaking);
  plot.Block(11)->SetFilter(0, 5000, 0.7071, kLowPass2);
  plot.Block(13)->SetFilter(-20, 100, 1, kPeaking);  // working block: not summed
  plot.DrawSum(0);
  const FilterBlock& total = *plot.Block(Plot::TotalBlock);
  // A step of 97 keeps the loop short while still covering the whole range.
  for (int i = 0; i < kResponsePoints; i += 97) {
    EXPECT_DOUBLE_EQ(total.Response[i], plot.Block(0)->Response[i] + plot.Block(11)->Response[i]);
  }
  EXPECT_EQ(graph.curves.back().y[2000], total.Response[2000]);
}

// Phase sums are brought into -18..18 by adding or subtracting 36, at most twice. So 60 becomes 60
// - 72 = -12, but 100 only reaches 100 - 72 = 28 and is left outside. The bound is inclusive: 18
// stays, and 18.5 becomes -17.5.
TEST_F(PlotTest, PhaseSumIsWrappedAtMostTwice) {
  plot.SetPhaseMode(1);
  struct Case {
    double sum, shown;
  } cases[] = {{30, -6}, {60, -12}, {100, 28}, {-30, 6}, {-60, 12}, {-100, -28},
               {18, 18}, {-18, -18}, {18.5, -17.5}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sum);
    EXPECT_DOUBLE_EQ(WrapPhaseSum(c.sum), c.shown);
    // Through the plot: the whole sum in block 5, every other block flat.
    plot.Block(5)->Response.fill(c.sum);
    // DrawSum applies the same wrap to the total; every point of block 5 holds c.sum, so point
    // 1234 stands for all of them.
    plot.DrawSum(0);
    EXPECT_DOUBLE_EQ(plot.Block(Plot::TotalBlock)->Response[1234], c.shown);
  }
  plot.SetPhaseMode(0);
  plot.Block(5)->Response.fill(30);
  plot.DrawSum(0);
  EXPECT_EQ(plot.Block(Plot::TotalBlock)->Response[0], 30);  // magnitudes are not wrapped
}

// A NaN and an infinity in two different blocks must both be gone from the curve FFTDraw receives.
TEST_F(PlotTest, NonFiniteCurveValuesNeverReachThePlot) {
  plot.Block(2)->Response[10] = std::numeric_limits<double>::quiet_NaN();
  plot.Block(3)->Response[11] = std::numeric_limits<double>::infinity();
  plot.DrawSum(0);
  for (double v : graph.curves.back().y) ASSERT_TRUE(std::isfinite(v));
}

TEST_F(PlotTest, DrawBlockPlacesTheMarkerAtTheBlockFrequency) {
  plot.Block(4)->SetFilter(-3.5, 1000, 1.7, kPeaking);
  plot.DrawBlock(4, -3.5f, 1);
  ASSERT_EQ(graph.calls, (std::vector<std::string>{"DrawBlock", "SetBlockParameter"}));
  const auto& m = graph.markers[0];
  EXPECT_EQ(m.y, -3.5);
  // 1000 Hz maps to x ≈ 2624.9, as worked out above.
  EXPECT_NEAR(m.x, 2624.9, 0.05);
  EXPECT_EQ(m.colour, (Rgb{0, 255, 0}));  // lime, the fifth marker colour
  EXPECT_EQ(m.index, 4);
  EXPECT_FALSE(m.hidden);
  EXPECT_EQ(m.kind, 1);
  const auto& p = graph.parameters[0];
  EXPECT_EQ(p.index, 4);
  EXPECT_EQ(p.frequency, 1000);
  EXPECT_EQ(p.gain, -3.5);
  EXPECT_EQ(p.q, 1.7);
  EXPECT_EQ(p.type, kPeaking);
}

// With show true, ShowBand sends the band text, then a fill over the block's 4096-point response,
// then turns the display on. The text x for 250 Hz is 4096 * log10(250) / log10(48000) ≈ 2098.
TEST_F(PlotTest, ShowBandDrawsTextFillAndTurnsTheDisplayOn) {
  plot.Block(0)->SetFilter(6, 250, 2, kPeaking);
  plot.ShowBand(0, -1, 6.0f, 2.0f, true);  // a negative index counts as block 0
  ASSERT_EQ(graph.calls,
            (std::vector<std::string>{"DrawParam", "DrawCurveFill", "SetCurveDisplay"}));
  EXPECT_EQ(graph.params[0].kind, 0);
  EXPECT_EQ(graph.params[0].level, 6.0);
  EXPECT_NEAR(graph.params[0].x, 4096 * std::log10(250.0) / std::log10(48000.0), 1e-9);
  EXPECT_EQ(graph.params[0].frequency, 250.0f);
  EXPECT_EQ(graph.params[0].q, 2.0);
  EXPECT_EQ(graph.params[0].colour, (Rgb{255, 255, 0}));
  EXPECT_EQ(graph.fills[0].size(), 4096u);
  EXPECT_EQ(graph.fills[0][2000], plot.Block(0)->Response[2000]);
  EXPECT_TRUE(graph.curveDisplay[0]);

  graph.calls.clear();
  // With show false, only the display is switched off; no text or fill is sent.
  plot.ShowBand(0, 3, 0, 0, false);
  EXPECT_EQ(graph.calls, (std::vector<std::string>{"SetCurveDisplay"}));
  EXPECT_FALSE(graph.curveDisplay.back());
}

// Block indexes 27 and -1, and sum colour indexes 12 and -1, lead to no graph call at all.
TEST_F(PlotTest, OutOfRangeIndexesDoNothing) {
  EXPECT_EQ(plot.Block(-1), nullptr);
  EXPECT_EQ(plot.Block(27), nullptr);
  plot.DrawBlock(27, 0, 1);
  plot.DrawBlock(-1, 0, 1);
  plot.ShowBand(0, 27, 0, 0, true);
  plot.DrawSum(12);
  plot.DrawSum(-1);
  EXPECT_TRUE(graph.calls.empty());
}

// Frequency 0 would place the marker at log10(0), which is not finite, so x must arrive as 0. The
// same holds for the NaN gain, the infinite DrawBlock level, and ShowBand's NaN level and infinite
// q.
TEST_F(PlotTest, NonFiniteValuesReachThePlotAsZero) {
  plot.Block(1)->SetFilter(std::numeric_limits<double>::quiet_NaN(), 0, 0, kPeaking);
  plot.DrawBlock(1, std::numeric_limits<float>::infinity(), 1);
  plot.ShowBand(0, 1, std::numeric_limits<float>::quiet_NaN(),
                std::numeric_limits<float>::infinity(), true);
  EXPECT_EQ(graph.markers[0].x, 0);
  EXPECT_EQ(graph.markers[0].y, 0);
  EXPECT_EQ(graph.parameters[0].gain, 0);
  EXPECT_EQ(graph.params[0].x, 0);
  EXPECT_EQ(graph.params[0].level, 0);
  EXPECT_EQ(graph.params[0].q, 0);
}

// With a null graph every draw is skipped, yet DrawSum still fills the total: one +6 dB peak at 1
// kHz gives about 6 dB at point 2625.
TEST(PlotWithoutGraph, ComputesButDrawsNothing) {
  Plot plot(nullptr);
  plot.Block(0)->SetFilter(6, 1000, 1, kPeaking);
  plot.DrawBlock(0, 6, 1);
  plot.ShowBand(0, 0, 6, 1, true);
  plot.DrawSum(0);
  EXPECT_NEAR(plot.Block(Plot::TotalBlock)->Response[2625], 6.0, 0.01);
}

}  // namespace

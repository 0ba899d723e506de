// Times one band edit as an EQ window makes it: the band's section is
// designed and evaluated, its marker and the selected-band overlay placed,
// the total summed and drawn, and the 595 x 301 plot page presented with the
// overlay. Prints "band edit: median N us" as its last line.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "eqview/eq_plot_form.h"
#include "eqview/filter_block.h"
#include "eqview/lmy_fft_draw_phase.h"
#include "eqview/plot.h"

namespace {

constexpr int kWarmUp = 20;
constexpr int kRuns = 400;

// CPU time of this thread: what the edit costs, whatever else the machine runs.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Seven bands and a high-pass crossover, as an output window holds them.
void FillWindow(Plot& plot) {
  const double frequencies[7] = {60, 150, 400, 1000, 2500, 6000, 12000};
  for (int band = 0; band < 7; ++band) {
    plot.Block(band)->SetFilter(band % 2 ? -4 : 5, frequencies[band], 1.7, kPeaking);
    plot.DrawBlock(band, band % 2 ? -4.0f : 5.0f, 1);
  }
  plot.Block(10)->SetCrossover(0, 40, 0.05, kXoverHighPass2, 1.4142f, 0);
  plot.DrawBlock(10, 0, 3);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  LMyFFTDrawPhase graph;
  ApplyEqPlotForm(graph);
  graph.Paint();
  Plot plot(&graph);
  plot.SetPhaseMode(0);
  FillWindow(plot);
  plot.DrawSum(0);
  graph.UpdateCurvePage();

  std::vector<double> micros, cpuMicros;
  micros.reserve(kRuns);
  cpuMicros.reserve(kRuns);
  for (int run = 0; run < kWarmUp + kRuns; ++run) {
    const double gain = -12.0 + (run % 25);  // a gain drag over +-12 dB
    const double cpuStart = ThreadMicros();
    const auto start = std::chrono::steady_clock::now();
    plot.Block(3)->SetFilter(gain, 1000, 1.7, kPeaking);
    plot.DrawBlock(3, static_cast<float>(gain), 1);
    plot.ShowBand(0, 3, static_cast<float>(gain), 1.7f, true);
    plot.DrawSum(0);
    graph.UpdateCurvePage();
    const auto stop = std::chrono::steady_clock::now();
    const double cpuStop = ThreadMicros();
    if (run < kWarmUp) continue;
    micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    cpuMicros.push_back(cpuStop - cpuStart);
  }
  const auto [fastest, slowest] = std::minmax_element(micros.begin(), micros.end());
  std::printf("runs: %d, fastest %.0f us, slowest %.0f us, median CPU time %.0f us\n", kRuns,
              *fastest, *slowest, Median(cpuMicros));
  std::printf("band edit: median %.0f us\n", Median(micros));
  return 0;
}

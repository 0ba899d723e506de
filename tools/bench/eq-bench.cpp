// Times the output EQ window as a user drives it: the real window, shown
// (offscreen is fine), every step going through the window's own handlers
// and ending in a repaint of the visible plot, so the new curve is on the
// screen after every step.
//   1. A typed band gain committed with Enter.
//   2. A band handle dragged: 100 successive pointer moves, each with its
//      curve recomputed and drawn (the one-shot curve timer's work done at
//      once, as when the moves come slower than the timer).
// Beside them, in the same run, one biquad evaluated at the plot's 4096
// points alone: the floor under any band edit.
// Its last three lines read "typed edit: median N us", "drag step: median N us"
// and "biquad at 4096 points: median N us".
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/fake_main_window_services.h"
#include "device/lcmd.h"
#include "editors/output/output_editor_windows.h"
#include "eqview/filter_block.h"
#include "eqview/lmy_fft_draw_phase.h"
#include "model_config.h"

namespace {

constexpr int kWarmUp = 20;
constexpr int kTypedRuns = 300;
constexpr int kDrags = 8;
constexpr int kMovesPerDrag = 100;
constexpr int kBiquadRuns = 400;

using Clock = std::chrono::steady_clock;

// CPU time of this thread: what a step costs, whatever else the machine runs.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Timings {
  std::vector<double> wall;
  std::vector<double> cpu;
  template <typename Step>
  void Time(Step step) {
    const double cpuStart = ThreadMicros();
    const auto start = Clock::now();
    step();
    const auto stop = Clock::now();
    cpu.push_back(ThreadMicros() - cpuStart);
    wall.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
  }
  void Print(const char* what) const {
    const auto [fastest, slowest] = std::minmax_element(wall.begin(), wall.end());
    std::printf("%s: %zu steps, fastest %.0f us, slowest %.0f us, median CPU time %.0f us\n", what,
                wall.size(), *fastest, *slowest, Median(cpu));
  }
};

// The main window as the window sees it, with a send function that does
// what the real one does before a transport takes over: it encodes the frame.
class BenchServices : public FakeMainWindowServices {
 public:
  void sendCommand(const LCmd& record, int) override {
    frameBytes += LCmd::Encode(record, LUnitControl::kEncodeFrame).size();
  }
  std::size_t frameBytes = 0;
};

// Five bands and both crossover filters in use, as a tuned loudspeaker has.
void FillTuning(LUnitControl& model, int ch) {
  model.SetPeqBand(ch, 0, PeqBand{160, 50, 10, 1}, 0);
  model.SetPeqBand(ch, 1, PeqBand{60, 96, 40, 0}, 0);
  model.SetPeqBand(ch, 2, PeqBand{150, 150, 25, 0}, 0);
  model.SetPeqBand(ch, 3, PeqBand{90, 210, 56, 0}, 0);
  model.SetPeqBand(ch, 5, PeqBand{100, 250, 10, 2}, 0);
  const CrossoverParams crossover{36, 290, 10, 6};
  model.SetHighPass(ch, crossover);
  model.SetLowPass(ch, crossover);
}

void Send(QWidget* target, QEvent& event) { QApplication::sendEvent(target, &event); }

// The curve timer's work, at once, then the plot on the screen.
void Present(EqWindow& window) {
  if (window.BandCurveTimer()->isActive()) window.tmMouseEqCurveTimer();
  window.ResponseView()->repaint();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  BenchServices services;
  const int ch = model::kInputCount;
  services.uiSyncFlag = true;
  FillTuning(services.model, ch);
  services.uiSyncFlag = false;
  TfmPeqOut1 window(services);
  window.LoadFromUnitControl(services.model);
  window.show();
  QApplication::setActiveWindow(&window);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  LMyFFTDrawPhase& plot = *window.ResponseView();

  // 1. Typed gains on band 3, Enter after each.
  Timings typed;
  auto* gain = window.findChild<QLineEdit*>("edPeqGain");
  auto* bands = window.findChild<QComboBox*>("cbPeqBand");
  bands->setCurrentIndex(2);
  emit bands->activated(2);
  for (int run = 0; run < kWarmUp + kTypedRuns; ++run) {
    gain->setText(QString::number(-12 + run % 25) + ".5");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    auto step = [&] {
      Send(gain, enter);
      Present(window);
    };
    if (run < kWarmUp) {
      step();
    } else {
      typed.Time(step);
    }
    QCoreApplication::processEvents();
  }

  // 2. Band 3's handle dragged to and fro across the plot, 100 moves a drag.
  Timings drag;
  for (int d = 0; d < kDrags; ++d) {
    const QPoint start = plot.GetBlockPos(2) + plot.PlotOrigin();
    QMouseEvent press(QEvent::MouseButtonPress, start, plot.mapToGlobal(QPointF(start)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    Send(&plot, press);
    QPoint at = start;
    for (int move = 1; move <= kMovesPerDrag; ++move) {
      const int phase = move <= kMovesPerDrag / 2 ? move : kMovesPerDrag - move;
      at = start + QPoint(3 * phase, (d % 2 ? 1 : -1) * phase);
      QMouseEvent pointer(QEvent::MouseMove, at, plot.mapToGlobal(QPointF(at)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
      drag.Time([&] {
        Send(&plot, pointer);
        Present(window);
      });
      QCoreApplication::processEvents();
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at, plot.mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    Send(&plot, release);
  }

  // The floor: one band's section at the 4096 points.
  Timings biquad;
  FilterBlock block;
  for (int run = 0; run < kWarmUp + kBiquadRuns; ++run) {
    const double db = -12.0 + run % 25;
    if (run < kWarmUp) {
      block.SetFilter(db, 1000.0, 1.7, kPeaking);
    } else {
      biquad.Time([&] { block.SetFilter(db, 1000.0, 1.7, kPeaking); });
    }
  }

  typed.Print("typed edit");
  drag.Print("drag step");
  biquad.Print("biquad");
  const double base = Median(biquad.wall);
  std::printf("ratios to the biquad: typed edit %.1f, drag step %.1f (%zu frame bytes sent)\n",
              Median(typed.wall) / base, Median(drag.wall) / base, services.frameBytes);
  std::printf("typed edit: median %.0f us\n", Median(typed.wall));
  std::printf("drag step: median %.0f us\n", Median(drag.wall));
  std::printf("biquad at 4096 points: median %.0f us\n", base);
  return 0;
}

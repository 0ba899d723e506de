// Shared set-up of the response plot tests: a QApplication for the widget,
// the plot laid out as the EQ windows lay it out, and simple band curves on
// the plot's 4096-point grid.
#pragma once
#include <QApplication>
#include <QImage>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <vector>

#include "eqview/eq_plot_form.h"
#include "eqview/lmy_fft_draw_phase.h"

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "eqview_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
  (void)app;
  return *static_cast<QApplication*>(QApplication::instance());
}

inline std::unique_ptr<LMyFFTDrawPhase> MakeEqPlot() {
  TestApp();
  auto plot = std::make_unique<LMyFFTDrawPhase>();
  ApplyEqPlotForm(*plot);
  plot->Paint();
  return plot;
}

// Frequency of grid point i: 48000^(i / 4096) Hz.
inline double GridFrequency(int i) { return std::pow(48000.0, i / 4096.0); }
// The plot's horizontal domain position of a frequency.
inline double DomainOf(double f) { return 4096.0 * std::log10(f) / std::log10(48000.0); }

// Magnitude in dB of a peaking biquad (96 kHz, bilinear) on the plot grid.
inline std::vector<double> PeakCurve(double f0, double gainDb, double q) {
  const double k = std::tan(std::numbers::pi * f0 / 96000.0);
  const double v = std::pow(10.0, std::fabs(gainDb) / 20.0);
  double b0 = 1 + v * k / q + k * k, b1 = 2 * (k * k - 1), b2 = 1 - v * k / q + k * k;
  double a0 = 1 + k / q + k * k, a1 = b1, a2 = 1 - k / q + k * k;
  if (gainDb < 0) std::swap(b0, a0), std::swap(b2, a2);
  std::vector<double> out(4096);
  for (int i = 0; i < 4096; ++i) {
    const double w = std::numbers::pi * GridFrequency(i) / 48000.0;
    const std::complex<double> z1 = std::polar(1.0, -w), z2 = std::polar(1.0, -2 * w);
    out[i] = 20 * std::log10(std::abs(b0 + b1 * z1 + b2 * z2) / std::abs(a0 + a1 * z1 + a2 * z2));
  }
  return out;
}

// Magnitude in dB of an n-th order Butterworth high-pass (analog prototype).
inline std::vector<double> HighPassCurve(double f0, int order) {
  std::vector<double> out(4096);
  for (int i = 0; i < 4096; ++i) {
    const double r = GridFrequency(i) / f0;
    out[i] = -10 * std::log10(1 + std::pow(1 / r, 2 * order));
  }
  return out;
}

inline QRgb PixelAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

/*
 * Lays out an EQ editor's response plot: fixed position and size, dark grey axes and grid, both
 * axes pinned (966..3940 across, -18..18 up), titles hidden, label and read-out fonts set, and the
 * FFT size and sample rate assigned last as plain fields.
 */
#include "eqview/eq_plot_form.h"

#include "eqview/lmy_fft_draw_phase.h"

void ApplyEqPlotForm(LMyFFTDrawPhase& plot) {
  plot.setGeometry(kEqPlotLeft, kEqPlotTop, kEqPlotWidth, kEqPlotHeight);
  plot.SetColor(QColor(0, 0, 0));
  plot.SetAxisColor(QColor(88, 88, 88));
  // Autoscaling goes off before the bounds are set: while it is on, every FFTDraw recomputes the
  // bounds from the curves' own extremes, and the values set below would be lost.
  plot.SetYAutoScale(false);
  plot.SetXAutoScale(false);
  plot.SetYLabelScale(1.0);
  plot.SetYMax(18);
  plot.SetYMin(-18);
  plot.SetXMax(3940);
  plot.SetXMin(966);
  plot.SetYLabelPrecision(5);
  plot.SetVertTickLength(0);
  plot.SetHorzTickLength(0);
  plot.SetNumVertGrid(10);
  plot.SetNumHorzGrid(11);
  plot.SetGridColor(QColor(44, 44, 44));
  plot.SetShowXTitle(false);
  plot.SetShowYTitle(false);
  plot.SetShowPlotTitle(false);
  plot.SetXTitle("Frequency ");
  plot.SetYTitle(QString::fromUtf8("\u00b0"));
  plot.SetYLabel("dB");
  plot.SetPlotTitle("Frequency Response");
  const QColor lime(0, 255, 0);
  PlotFont font;
  font.color = lime;
  plot.SetPlotTitleFont(font);
  plot.SetAxisTitleFont(font);
  plot.SetMouseCoordFont(font);
  font.color = QColor(180, 180, 180);  // the system's active-border grey
  plot.SetAxisLabelFont(font);
  plot.FFTNuimber = TFFTNumber::n4096;
  plot.SampleRate = TSampleRate::n96000;
}

// The EQ window's response plot as an editing surface: picking, hovering
// over and dragging the band and crossover handles, the curves of all bands,
// "Show PEQ Parameter" and the magnitude / phase switch.
//
// A drag step stores and sends at once but draws nothing: it leaves the
// values in the pending members and starts a one-shot timer, so the curve is
// recomputed once for a burst of pointer moves, with the latest values.
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "controls/bitmap_button.h"
#include "device/shared_constants.h"
#include "device/unit_control.h"
#include "editors/eq/band_kinds.h"
#include "editors/eq/eq_window.h"
#include "editors/main_window_services.h"
#include "eqview/lmy_fft_draw_phase.h"
#include "eqview/my_peq_allpass.h"
#include "eqview/plot.h"

namespace {

const QColor kSelectedView(255, 255, 0);
const QColor kOtherView(192, 192, 192);

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

bool IsCrossoverHandle(int handle) { return handle == kHighPassBlock || handle == kLowPassBlock; }

}  // namespace

PlotPage EqWindow::CurrentPlotPage() const {
  EnsureBuilt();
  PlotPage page;
  const QPoint origin = fftDraw->PlotOrigin();
  page.originX = origin.x();
  page.originY = origin.y();
  page.width = fftDraw->GetPlotWidth();
  page.height = fftDraw->GetPlotHeight();
  page.xMin = fftDraw->XMin();
  page.xMax = fftDraw->XMax();
  page.yMin = fftDraw->YMin();
  page.yMax = fftDraw->YMax();
  return page;
}

// The next handle under the pointer in the order the handles are tried: the
// low-pass, the high-pass, then the bands from the highest down. `after` is
// the handle found last (-1 to start); -1 when there is none further.
int EqWindow::HandleAt(int x, int y, int after) const {
  const PlotPage page = CurrentPlotPage();
  std::array<int, 2 + kMaxBands> order{};
  int count = 0;
  order[count++] = kLowPassBlock;
  order[count++] = kHighPassBlock;
  for (int band = bandCount - 1; band >= 0; --band) order[count++] = band;
  int start = 0;
  if (after != -1)
    start = static_cast<int>(std::find(order.begin(), order.begin() + count, after) - order.begin()) + 1;
  for (int i = start; i < count; ++i) {
    const int handle = order[static_cast<std::size_t>(i)];
    PlotHandle h;
    h.markerX = fftDraw->GetBlockPos(handle).x();
    h.gain = IsCrossoverHandle(handle) ? 0.0 : peqPeq->GetGainValue(handle);
    if (IsOnHandle(page, x, y, h)) return handle;
  }
  return -1;
}

bool EqWindow::fftDrawMouseDown(Qt::MouseButton button, int x, int y) {
  dragHandle = -1;
  if (button != Qt::LeftButton || !CurrentPlotPage().IsUsable()) return false;
  for (int handle = HandleAt(x, y, -1); handle != -1; handle = HandleAt(x, y, handle)) {
    if (IsCrossoverHandle(handle)) {
      dragHandle = handle;
      break;  // no band is selected, the focus stays
    }
    if (!edFocus->hasFocus()) {
      // The keys now step the band. The edit that held the focus commits
      // what was typed into it first, for the band or filter it was typed
      // for, before another band is selected and shown in the edits.
      edFocus->setFocus();
      if (tmMouseEqCurve->isActive()) tmMouseEqCurveTimer();
    }
    // Overlapping band handles are each selected in turn, so the lowest
    // band ends selected and is the one dragged.
    dragHandle = handle;
    rzbEq1Click(handle);
  }
  return dragHandle != -1;
}

bool EqWindow::fftDrawMouseMove(int x, int y) {
  const bool dragging = dragHandle != -1;
  const PlotPage page = CurrentPlotPage();
  if (!page.IsUsable()) return dragging;
  if (x == lastMoveX && y == lastMoveY) return dragging;
  lastMoveX = x;
  lastMoveY = y;
  if (!dragging) {
    const Qt::CursorShape shape = HandleAt(x, y, -1) != -1 ? Qt::CrossCursor : Qt::ArrowCursor;
    if (fftDraw->cursor().shape() != shape) fftDraw->setCursor(shape);
    return false;
  }
  const double hz = DragFrequency(page, x);
  if (IsCrossoverHandle(dragHandle))
    DragCrossover(dragHandle == kHighPassBlock ? CrossoverSide::HighPass : CrossoverSide::LowPass, hz);
  else if (dragHandle < bandCount)
    DragBand(dragHandle, hz, DragGainTenths(page, y));
  return true;
}

bool EqWindow::fftDrawMouseUp() {
  const bool dragging = dragHandle != -1;
  dragHandle = -1;
  return dragging;
}

void EqWindow::DragBand(int band, double hz, int gainTenths) {
  const double q = peqPeq->GetQValue(band);
  const int type = BandType(band);
  const double db = gainTenths * 0.1;
  peqPeq->SetFreqValue(band, hz);  // peqPeqChange stands aside during a drag
  peqPeq->SetGainValue(band, db);
  const bool bypass = peqPeq->GetBypassValue(band);
  if (!tmMouseEqCurve->isActive()) tmMouseEqCurve->start();
  pendingFreq = static_cast<float>(hz);
  pendingGain = db;
  pendingQ = static_cast<float>(q);
  pendingType = type;
  pendingBand = band;
  pendingBypass = bypass ? 1 : 0;
  const PeqBand codes = BandCodes(hz, db, q, type);
  peqPeq->SetNowIndex(band);
  ShowFreqGain(codes.freqIndex, codes.gainIndex);
  services().unitControl().SetPeqBand(ChannelIndex(), band, codes, bypass ? 1 : 0);
  FlagLinkedPeqs();
  ClearNeedsReload();
}

void EqWindow::DrawBandCurves() {
  for (int band = 0; band < peqPeq->GetChannelNumber() && band < bandCount; ++band)
    DrawBandCurve(band, peqPeq->GetFreqValue(band), peqPeq->GetGainValue(band),
                  peqPeq->GetQValue(band), BandType(band), peqPeq->GetBypassValue(band));
  DrawSum(0);
}

void EqWindow::vrbEqShowAllClick() {
  fftDraw->SetParameterDisplay(vrbEqShowAll->isDown());
  UpdateCurvePage();
  rzgFft->update();
}

void EqWindow::ShowView(uint8_t phaseMode) {
  QRadioButton* chosen = phaseMode ? rbShowPhase : rbShowGain;
  QRadioButton* other = phaseMode ? rbShowGain : rbShowPhase;
  EnsurePlot();
  if (plot->GetPhaseMode() == phaseMode) return;  // the view already shown
  plot->SetPhaseMode(phaseMode);
  SetTextColour(chosen, kSelectedView);
  SetTextColour(other, kOtherView);
  DrawBandCurves();
  DrawLowPassCurve();
  DrawHighPassCurve();
  fftDraw->SetNumHorzGrid(phaseMode ? 7 : 11);
  fftDraw->SetYLabel(phaseMode ? QString::fromUtf8("\u00b0") : QString("dB"));
  fftDraw->SetYLabelScale(phaseMode ? 10.0 : 1.0);
  fftDraw->SetYMax(18.0);
  fftDraw->SetYMin(-18.0);
  const int band = std::clamp(peqPeq->GetNowIndex(), 0, bandCount - 1);
  ShowCurve(TextKindOf(BandType(band)), band, peqPeq->GetGainValue(band), peqPeq->GetQValue(band));
  UpdateCurvePage();
  rzgFft->update();
}

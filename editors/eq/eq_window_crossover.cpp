// The EQ window's crossover: the high-pass ("Low") and low-pass ("Up")
// frequency edits, step buttons and slope lists, and their curves. The
// model is the only store of the crossover: every handler reads the
// channel's record, changes one field and hands the record to the side's
// setter, which stores it for the link group and sends it.
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "device/shared_constants.h"
#include "device/unit_control.h"
#include "device/value_conversions.h"
#include "editors/eq/eq_entry.h"
#include "editors/eq/eq_window.h"
#include "editors/main_window_services.h"
#include "eqview/plot.h"

namespace {

constexpr int kFreqIndexTop = 300;
constexpr int kHighPassText = 10;
constexpr int kLowPassText = 11;

bool IsHigh(CrossoverSide side) { return side == CrossoverSide::HighPass; }

uint16_t& SideFrequency(CrossoverParams& c, CrossoverSide side) {
  return IsHigh(side) ? c.highPassFreq : c.lowPassFreq;
}
uint8_t& SideType(CrossoverParams& c, CrossoverSide side) {
  return IsHigh(side) ? c.highPassType : c.lowPassType;
}
uint8_t SideType(const CrossoverParams& c, CrossoverSide side) {
  return IsHigh(side) ? c.highPassType : c.lowPassType;
}
// The side's frequency as the window shows and draws it. A code beyond the
// grid, from a file or the device, stands at the grid's end: the edit and
// the curve never show a frequency the filter cannot have, and the model
// keeps what it holds until the user changes the frequency.
double SideHz(CrossoverParams c, CrossoverSide side) {
  return IndexToFreq(std::clamp<int>(SideFrequency(c, side), 0, kFreqIndexTop));
}
int SideBlock(CrossoverSide side) { return IsHigh(side) ? kHighPassBlock : kLowPassBlock; }
int SideText(CrossoverSide side) { return IsHigh(side) ? kHighPassText : kLowPassText; }

// The list position of a CrossoverType; none for a type the list lacks.
int ListPosition(int type) {
  return type >= 0 && type < static_cast<int>(CrossoverTypeNames.size()) ? type : -1;
}

}  // namespace

void EqWindow::DrawXover(CrossoverSide side, int type, double hz) {
  if (plot) DrawXoverCurve(*plot, side, type, hz);
}

void EqWindow::DrawHighPassCurve() {
  const CrossoverParams c = services().unitControl().GetCrossover(ChannelIndex());
  DrawXover(CrossoverSide::HighPass, c.highPassType, static_cast<float>(SideHz(c, CrossoverSide::HighPass)));
  DrawSum(0);
}

void EqWindow::DrawLowPassCurve() {
  const CrossoverParams c = services().unitControl().GetCrossover(ChannelIndex());
  DrawXover(CrossoverSide::LowPass, c.lowPassType, static_cast<float>(SideHz(c, CrossoverSide::LowPass)));
  DrawSum(0);
}

void EqWindow::ShowCrossover(const CrossoverParams& c) {
  for (CrossoverSide side : {CrossoverSide::HighPass, CrossoverSide::LowPass}) {
    CrossoverParams record = c;
    const double hz = SideHz(record, side);
    const int type = SideType(record, side);
    DrawXover(side, type, hz);
    Side(side).frequency->setText(QString::fromStdString(FrequencyEditText(hz)));
    Side(side).type->setCurrentIndex(ListPosition(type));
  }
}

void EqWindow::RedrawXover(CrossoverSide side, int type, double hz) {
  DrawXover(side, type, hz);
  ShowCurve(SideText(side), SideBlock(side), 0, 0);
  DrawSum(0);
  UpdateCurvePage();
}

void EqWindow::StoreCrossover(CrossoverSide side, const CrossoverParams& params) {
  LUnitControl& model = services().unitControl();
  if (IsHigh(side))
    model.SetHighPass(ChannelIndex(), params);
  else
    model.SetLowPass(ChannelIndex(), params);
}

void EqWindow::CommitCrossoverFrequency(CrossoverSide side) {
  QLineEdit* edit = Side(side).frequency;
  const auto index = ReadTypedFrequency(edit->text().toStdString());
  CrossoverParams c = services().unitControl().GetCrossover(ChannelIndex());
  double hz = 0;
  if (index) {
    hz = IndexToFreq(*index);
    SideFrequency(c, side) = static_cast<uint16_t>(*index);
    StoreCrossover(side, c);
    FlagLinkedPeqs();
    edit->setText(QString::fromStdString(FrequencyEditText(hz)));
  } else {
    hz = SideHz(c, side);
    RestoreEdit(edit, FrequencyEditText(hz));
  }
  RedrawXover(side, SideType(c, side), hz);
}

void EqWindow::StepCrossoverFrequency(CrossoverSide side, StepDirection direction) {
  if (inUpdate) return;
  inUpdate = 1;
  CrossoverParams c = services().unitControl().GetCrossover(ChannelIndex());
  // A step moves a frequency from a file or the device back into the grid.
  int index = std::clamp<int>(SideFrequency(c, side), 0, kFreqIndexTop);
  if (direction == StepDirection::Up && index < kFreqIndexTop) ++index;
  if (direction == StepDirection::Down && index > 0) --index;
  SideFrequency(c, side) = static_cast<uint16_t>(index);
  const float hz = static_cast<float>(IndexToFreq(index));
  Side(side).frequency->setText(QString::fromStdString(SteppedFrequencyEditText(hz)));
  StoreAndQueueCrossover(side, c, hz);
  inUpdate = 0;
}

void EqWindow::DragCrossover(CrossoverSide side, double hz) {
  XoverSide& s = Side(side);
  CrossoverParams c = services().unitControl().GetCrossover(ChannelIndex());
  s.frequency->setText(QString::fromStdString(SteppedFrequencyEditText(hz)));
  // The slope the list shows; a slope the list lacks stays as stored.
  if (s.type->currentIndex() >= 0) SideType(c, side) = static_cast<uint8_t>(s.type->currentIndex());
  SideFrequency(c, side) = static_cast<uint16_t>(std::clamp(FreqToIndex(hz), 0, kFreqIndexTop));
  StoreAndQueueCrossover(side, c, hz);
}

void EqWindow::StoreAndQueueCrossover(CrossoverSide side, const CrossoverParams& c, double hz) {
  if (!tmHpLpCurve->isActive()) tmHpLpCurve->start();
  pendingFreq = static_cast<float>(hz);
  pendingXoverType = SideType(c, side);
  pendingXoverSide = IsHigh(side) ? 1 : 0;
  StoreCrossover(side, c);
  FlagLinkedPeqs();
}

void EqWindow::CrossoverTypeChange(CrossoverSide side) {
  if (inUpdate) return;
  const int type = Side(side).type->currentIndex();
  if (ListPosition(type) < 0) return;
  CrossoverParams c = services().unitControl().GetCrossover(ChannelIndex());
  SideType(c, side) = static_cast<uint8_t>(type);
  StoreCrossover(side, c);
  FlagLinkedPeqs();
  RedrawXover(side, type, SideHz(c, side));
}

void EqWindow::tmHpLpCurveTimer() {
  EnsureBuilt();
  tmHpLpCurve->stop();
  const CrossoverSide side = pendingXoverSide == 1 ? CrossoverSide::HighPass : CrossoverSide::LowPass;
  RedrawXover(side, pendingXoverType, pendingFreq);
}

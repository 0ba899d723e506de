// The EQ window's bands: the band store's change handler (the one place that
// applies the type/Q rule and stores a band), selecting and showing a band,
// its type, bypass, step buttons, focus keys and typed values.
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "controls/bitmap_button.h"
#include "device/shared_constants.h"
#include "device/unit_control.h"
#include "device/value_conversions.h"
#include "editors/eq/band_kinds.h"
#include "editors/eq/eq_entry.h"
#include "editors/eq/eq_q_rule.h"
#include "editors/eq/eq_window.h"
#include "editors/main_window_services.h"
#include "eqview/filter_block.h"
#include "eqview/my_peq_allpass.h"
#include "eqview/plot.h"
#include "eqview/up_down.h"

namespace {

// The frequency, gain and Q codes each run from 0 up to these tops. BandCodes and StepBand clamp
// to them, so a value off the grid is stored at the nearest end.
constexpr int kFreqIndexTop = 300;
constexpr int kGainIndexTop = 240;
constexpr int kQIndexTop = 100;
// A gain code minus this centre is the tenths value that GainEditText shows and that ReadTypedGain
// yields. Code 120 shows as 0, and code 135 shows as 15 tenths, that is +1.5 dB.
constexpr int kGainCentre = 120;
constexpr int kBandMarker = 1;  // the numbered circle

}  // namespace

// Converts a band's values into the codes the model stores, clamping each to its grid. For
// example, a Q whose index comes out as 105 is stored as 100. The type is cast without a range
// check.
PeqBand EqWindow::BandCodes(double hz, double db, double q, int type) {
  PeqBand band;
  band.freqIndex = static_cast<uint16_t>(std::clamp(FreqToIndex(hz), 0, kFreqIndexTop));
  band.gainIndex = static_cast<uint16_t>(std::clamp(GainToIndex(db), 0, kGainIndexTop));
  band.qIndex = static_cast<uint8_t>(std::clamp(QToIndex(q), 0, kQIndexTop));
  band.peqType = static_cast<uint8_t>(type);
  return band;
}

// The band store's type wins. A negative result means the store holds no type, and the band then
// falls back to the type the model holds for this channel.
int EqWindow::BandType(int band) {
  const int type = peqPeq->GetTypeValue(band);
  if (type >= 0) return type;
  return services().unitControl().GetPeqBand(ChannelIndex(), band).peqType;
}

// A bypassed band keeps its frequency and Q but is drawn flat at 0 dB. Its marker is still placed
// at the band's gain. Nothing is drawn when there is no plot or no block for the band.
void EqWindow::DrawBandCurve(int band, double hz, double db, double q, int type, bool bypass) {
  FilterBlock* block = plot ? plot->Block(band) : nullptr;
  if (block == nullptr) return;
  if (bypass)
    block->SetFilter(0.0, hz, q, kFlat);
  else
    block->SetFilter(db, hz, q, BlockTypeOf(type));
  plot->DrawBlock(band, static_cast<float>(db), kBandMarker);
}

void EqWindow::peqPeqChange(TMyPEQAllpass* sender) {
  // While a handle is dragged, this handler neither draws nor stores anything.
  if (dragHandle != -1) return;  // a drag stores the band itself
  if (sender != peqPeq) return;
  const int b = peqPeq->GetNowIndex();
  if (b < 0 || b >= bandCount) return;
  LUnitControl& model = services().unitControl();
  const int ch = ChannelIndex();
  const double hz = peqPeq->GetFreqValue(b);
  const double db = peqPeq->GetGainValue(b);
  double q = peqPeq->GetQValue(b);
  const int type = BandType(b);
  const bool bypass = peqPeq->GetBypassValue(b);
  // The model still holds the band's type from before this change, so the rule compares the old
  // type with the new one. A corrected Q index is written back to the store, which re-enters this
  // handler; this pass goes on with the corrected Q so that its curve matches.
  if (const auto corrected = QRuleCorrection(model.GetPeqBand(ch, b).peqType, type, q,
                                             model.GetDefaultPeqBand(ch, b).qIndex)) {
    q = QTable[static_cast<std::size_t>(*corrected)];
    peqPeq->SetQValue(b, *corrected);  // runs this handler once more, which stores it
  }
  const PeqBand codes = BandCodes(hz, db, q, type);
  peqPeq->SetNowIndex(b);
  DrawBandCurve(b, hz, db, q, type, bypass);
  ShowCurve(TextKindOf(type), b, db, q);
  DrawSum(ch);
  UpdateCurvePage();
  // While inUpdate is set, the curves are redrawn but nothing is stored or sent. StepBand clears
  // it before calling the store's setter so that its step is stored.
  if (inUpdate) return;
  // The bypass state travels with the codes as 1 or 0.
  model.SetPeqBand(ch, b, codes, bypass ? 1 : 0);
  FlagLinkedPeqs();
  ClearNeedsReload();
}

// Selects a band and shows its values without storing anything. Only the band's marker is redrawn
// here, not its filter curve.
void EqWindow::rzbEq1Click(int band) {
  if (band < 0 || band >= bandCount) return;
  const double hz = peqPeq->GetFreqValue(band);
  const double db = peqPeq->GetGainValue(band);
  const double q = peqPeq->GetQValue(band);
  const int type = BandType(band);
  const bool bypass = peqPeq->GetBypassValue(band);
  peqPeq->SetNowIndex(band);
  ShowBandParams(band, FreqToIndex(hz), GainToIndex(db), QToIndex(q), type, bypass);
  if (plot) plot->DrawBlock(band, static_cast<float>(db), kBandMarker);
  ShowCurve(TextKindOf(type), band, db, q);
  DrawSum(0);
  UpdateCurvePage();
}

// The band list's position is the 0-based band number.
void EqWindow::cbPeqBandChange() { rzbEq1Click(cbPeqBand->currentIndex()); }

void EqWindow::ShowFreqGain(int freqIndex, int gainIndex) {
  edPeqFrequency->setText(QString::fromStdString(FrequencyEditText(IndexToFreq(freqIndex))));
  // The gain edit shows the code's offset from the centre in tenths.
  edPeqGain->setText(QString::fromStdString(GainEditText(gainIndex - kGainCentre)));
}

void EqWindow::ShowBandParams(int band, int freqIndex, int gainIndex, int qIndex, int type,
                              bool bypass) {
  cbPeqBand->setCurrentIndex(band);
  ShowFreqGain(freqIndex, gainIndex);
  edPeqQ->setText(QString::fromStdString(QEditText(qIndex)));
  // A type the list lacks leaves the list with no selection, rather than showing a wrong type.
  cbPeqType->setCurrentIndex(IsListedPeqType(type) ? type : -1);
  rzbBypass->setDown(bypass);
}

// Takes a snapshot of the selected band and starts the single-shot curve timer. While the timer is
// running, a further call only refreshes the snapshot, so a burst of changes ends in one redraw
// with the latest values.
void EqWindow::QueueBandCurve() {
  const int b = SelectedBand();
  if (b < 0 || b >= bandCount) return;
  pendingFreq = static_cast<float>(peqPeq->GetFreqValue(b));
  pendingGain = peqPeq->GetGainValue(b);
  pendingQ = static_cast<float>(peqPeq->GetQValue(b));
  pendingType = BandType(b);
  pendingBand = b;
  pendingBypass = peqPeq->GetBypassValue(b) ? 1 : 0;
  if (!tmMouseEqCurve->isActive()) tmMouseEqCurve->start();
}

void EqWindow::tmMouseEqCurveTimer() {
  EnsureBuilt();
  // Stops the timer first, so a call to QueueBandCurve from inside the redraw starts it again.
  tmMouseEqCurve->stop();
  // The check skips the redraw when pendingBand holds no band.
  if (pendingBand < 0 || pendingBand >= bandCount) return;
  DrawBandCurve(pendingBand, pendingFreq, pendingGain, pendingQ, pendingType, pendingBypass != 0);
  ShowCurve(TextKindOf(pendingType), pendingBand, pendingGain, pendingQ);
  DrawSum(0);
  UpdateCurvePage();
}

void EqWindow::cbPeqTypeChange() {
  const int b = SelectedBand();
  const int type = cbPeqType->currentIndex();
  if (b < 0 || b >= bandCount || !IsListedPeqType(type)) return;
  peqPeq->SetTypeValue(b, type);  // peqPeqChange applies the rule and stores the band
  // The band is stored with its new type now, so a second look at the rule
  // can only hold a shelf or pass band at its highest Q; a Q that meets the
  // rule is not stored or sent again.
  LUnitControl& model = services().unitControl();
  const int ch = ChannelIndex();
  if (const auto corrected = QRuleCorrection(model.GetPeqBand(ch, b).peqType, type,
                                             peqPeq->GetQValue(b),
                                             model.GetDefaultPeqBand(ch, b).qIndex))
    peqPeq->SetQValue(b, *corrected);
  // Shows the Q the band actually holds once both rule checks are done.
  edPeqQ->setText(QString::fromStdString(QEditText(QToIndex(peqPeq->GetQValue(b)))));
  QueueBandCurve();
}

void EqWindow::rzbBypassClick() {
  const int b = SelectedBand();
  if (b < 0 || b >= bandCount) return;
  // The button's down state after the click becomes the band's bypass. The store's change handler
  // stores it.
  peqPeq->SetBypassValue(b, rzbBypass->isDown());
  QueueBandCurve();
}

void EqWindow::StepBand(UpDown* upDown, StepDirection direction) {
  // The guard stops re-entry while a step is still writing its text.
  if (inUpdate) return;
  const int b = SelectedBand();
  if (b < 0 || b >= bandCount) return;
  inUpdate = 1;
  int code = 0;
  int top = 0;
  if (upDown == udPeqFrequency) {
    code = FreqToIndex(peqPeq->GetFreqValue(b));
    top = kFreqIndexTop;
  } else if (upDown == udPeqGain) {
    code = GainToIndex(peqPeq->GetGainValue(b));
    top = kGainIndexTop;
  } else {
    code = QToIndex(peqPeq->GetQValue(b));
    top = kQIndexTop;
  }
  // The code is clamped before stepping, so an off-grid code steps from the grid's end. Q code 100
  // stepped Up stays at 100, and gain code 0 stepped Down stays at 0.
  code = std::clamp(code, 0, top);
  if (direction == StepDirection::Up && code < top) ++code;
  if (direction == StepDirection::Down && code > 0) --code;
  if (upDown == udPeqFrequency) {
    const float hz = static_cast<float>(IndexToFreq(code));
    edPeqFrequency->setText(QString::fromStdString(FrequencyEditText(hz)));
    inUpdate = 0;
    peqPeq->SetFreqValue(b, hz);
  } else if (upDown == udPeqGain) {
    edPeqGain->setText(QString::fromStdString(GainEditText(code - kGainCentre)));
    inUpdate = 0;
    peqPeq->SetGainValue(b, IndexToGain(code));
  } else {
    inUpdate = 0;
    // Here SetQValue takes the Q code, while GetQValue returns the Q value itself.
    peqPeq->SetQValue(b, code);
    // What the band holds: a shelf or pass band stays at its highest Q.
    edPeqQ->setText(QString::fromStdString(QEditText(QToIndex(peqPeq->GetQValue(b)))));
  }
  QueueBandCurve();
}

// Left and Right step the frequency, Up and Down step the gain, and plus/equals and
// minus/underscore step Q. Each key is named with and without Shift, and every other key is
// ignored.
void EqWindow::edFocusKeyDown(int key, Qt::KeyboardModifiers) {
  switch (key) {
    case Qt::Key_Left:
      StepBand(udPeqFrequency, StepDirection::Down);
      break;
    case Qt::Key_Right:
      StepBand(udPeqFrequency, StepDirection::Up);
      break;
    case Qt::Key_Up:
      StepBand(udPeqGain, StepDirection::Up);
      break;
    case Qt::Key_Down:
      StepBand(udPeqGain, StepDirection::Down);
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      StepBand(udPeqQ, StepDirection::Up);
      break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      StepBand(udPeqQ, StepDirection::Down);
      break;
    default:
      break;
  }
}

void EqWindow::RestoreEdit(QLineEdit* edit, const std::string& text) {
  edit->setText(QString::fromStdString(text));
  // Moves the cursor to the end without selecting the restored text.
  edit->end(false);
}

void EqWindow::CommitBandFrequency() {
  const int b = SelectedBand();
  if (b < 0 || b >= bandCount) return;
  // A valid typed frequency snaps to a grid code and is shown again as that grid frequency. Text
  // that does not parse restores the band's current frequency.
  if (const auto index = ReadTypedFrequency(edPeqFrequency->text().toStdString())) {
    const double hz = IndexToFreq(*index);
    peqPeq->SetFreqValue(b, hz);
    edPeqFrequency->setText(QString::fromStdString(FrequencyEditText(hz)));
  } else {
    RestoreEdit(edPeqFrequency, FrequencyEditText(peqPeq->GetFreqValue(b)));
  }
  QueueBandCurve();
}

void EqWindow::CommitBandGain() {
  const int b = SelectedBand();
  if (b < 0 || b >= bandCount) return;
  if (const auto tenths = ReadTypedGain(edPeqGain->text().toStdString())) {
    // The gain is kept in tenths, so 15 tenths becomes 1.5 dB.
    peqPeq->SetGainValue(b, *tenths * 0.1);
    edPeqGain->setText(QString::fromStdString(GainEditText(*tenths)));
  } else {
    RestoreEdit(edPeqGain, GainEditText(GainToIndex(peqPeq->GetGainValue(b)) - kGainCentre));
  }
  QueueBandCurve();
}

void EqWindow::CommitBandQ() {
  const int b = SelectedBand();
  if (b < 0 || b >= bandCount) return;
  // ReadTypedQ yields a Q code, which is passed to the store as a code.
  if (const auto index = ReadTypedQ(edPeqQ->text().toStdString())) {
    peqPeq->SetQValue(b, *index);
    // What the band holds after its change handler: a shelf or pass band
    // entered above its highest Q shows the Q it was held at.
    edPeqQ->setText(QString::fromStdString(QEditText(QToIndex(peqPeq->GetQValue(b)))));
  } else {
    RestoreEdit(edPeqQ, QEditText(QToIndex(peqPeq->GetQValue(b))));
  }
  QueueBandCurve();
}

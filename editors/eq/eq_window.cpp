// The EQ window's frame: creation, texts, loading from the model, the EQ
// bypass and EQ reset buttons, the reset of all bands, and the routing of
// the controls' events to their handlers.
#include "editors/eq/eq_window.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

#include "controls/bitmap_button.h"
#include "device/channel_index.h"
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/shared_constants.h"
#include "device/unit_control.h"
#include "device/value_conversions.h"
#include "editors/eq/eq_entry.h"
#include "editors/main_window_services.h"
#include "eqview/lmy_fft_draw_phase.h"
#include "eqview/my_peq_allpass.h"
#include "eqview/plot.h"
#include "eqview/up_down.h"

namespace {

// The EQ-bypass overlay: a large text in the middle of the plot.
constexpr int kOverlayWidth = 360;
constexpr int kOverlayHeight = 120;
constexpr int kOverlayPoints = 60;
const QColor kButtonFace(240, 240, 240);
const char* const kOverlayFont = "Times New Roman";
const char* const kBypassText = "BYPASS";

// Where a step button's click went: its position moves one step from 0,
// and the handler puts it back.
StepDirection TakeStep(UpDown* upDown) {
  const int position = upDown->Position();
  upDown->SetPosition(0);
  if (position > 0) return StepDirection::Up;
  if (position < 0) return StepDirection::Down;
  return StepDirection::None;
}

}  // namespace

EqWindowSetup EqWindowSetupOf(int channel) {
  EqWindowSetup setup;
  setup.channel = channel;
  setup.bandCount = BandCount(channel);
  setup.captionKey = IsInputChannel(channel) ? "SID_IN_PEQ" : "SID_OUT_PEQ";
  return setup;
}

EqWindow::EqWindow(MainWindowServices& services, const EqWindowSetup& setup, QWidget* parent)
    : EqWindowBase(services, setup.channel, parent),
      bandCount(std::clamp(setup.bandCount, 1, kMaxBands)),
      captionKey(setup.captionKey) {
  setObjectName("fmPeq" + ChannelName(setup.channel));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // Every window of the program carries the current language's caption from
  // the start, so a caption read before the first showing is already right.
  UpdateLanguage();
}

void EqWindow::BuildControls() {
  BuildLayout();
  for (UpDown* band : {udPeqFrequency, udPeqGain, udPeqQ})
    connect(band, &UpDown::Clicked, this, [this, band] { StepBand(band, TakeStep(band)); });
  for (XoverSide* s : {&low, &up}) {
    const CrossoverSide side = s->side;
    UpDown* step = s->upDown;
    connect(step, &UpDown::Clicked, this,
            [this, side, step] { StepCrossoverFrequency(side, TakeStep(step)); });
  }
}

EqWindow::~EqWindow() {
  // The band store's change event must not reach a window being torn down.
  if (peqPeq) peqPeq->OnChange = nullptr;
}

int EqWindow::SelectedBand() const {
  EnsureBuilt();
  return cbPeqBand->currentIndex();
}

int EqWindow::OwnSideBit() const { return SideIndex(ChannelIndex()); }

void EqWindow::FlagLinkedPeqs() {
  if (IsInputChannel(ChannelIndex()))
    services().flagLinkedInputPeqs(ChannelIndex());
  else
    services().flagLinkedOutputPeqs(ChannelIndex());
}

void EqWindow::DrawSum(int colourIndex) {
  if (!plot) return;
  if (!isVisible()) {
    sumDue = true;
    sumColourDue = colourIndex;
    return;
  }
  sumDue = false;
  plot->DrawSum(colourIndex);
}

void EqWindow::UpdateCurvePage() {
  if (isVisible()) fftDraw->UpdateCurvePage();
}

Plot& EqWindow::ResponsePlot() {
  EnsureBuilt();
  EnsurePlot();
  return *plot;
}

void EqWindow::ShowCurve(int textKind, int block, double level, double q) {
  if (plot) plot->ShowBand(textKind, block, static_cast<float>(level), static_cast<float>(q), true);
}

void EqWindow::EnsurePlot() {
  if (plot) return;
  plot = std::make_unique<Plot>(fftDraw);
  plot->SetPhaseMode(0);
  // What a load draws: the crossover from the model, the bands from the
  // store, the selected band highlighted.
  DrawLowPassCurve();
  DrawHighPassCurve();
  DrawBandCurves();
  rzbEq1Click(std::clamp(SelectedBand(), 0, bandCount - 1));
}

void EqWindow::showEvent(QShowEvent* event) {
  EqWindowBase::showEvent(event);
  EnsurePlot();
  if (sumDue) DrawSum(sumColourDue);
  UpdateCurvePage();
  UpdateLanguage();
}

void EqWindow::paintEvent(QPaintEvent*) {
  if (!lbHeadProcessor) return;  // nothing to frame before the controls exist
  // The window's background: a dark panel, with a light plate under the
  // heading and lines framing the band controls and the crossover.
  QPainter painter(this);
  QLinearGradient shade(0, 0, 0, height());
  shade.setColorAt(0.0, QColor(74, 80, 90));
  shade.setColorAt(0.2, QColor(50, 54, 62));
  shade.setColorAt(1.0, QColor(28, 30, 35));
  painter.fillRect(rect(), shade);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(206, 210, 216));
  painter.drawRoundedRect(lbHeadProcessor->geometry().adjusted(-12, -6, 12, 6), 4, 4);
  painter.setPen(QColor(110, 116, 128));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRect(628, 112, 118, 334), 5, 5);
  painter.drawRoundedRect(QRect(96, 424, 466, 76), 5, 5);
  painter.drawLine(330, 430, 330, 494);
}

QString EqWindow::Caption() const { return text(captionKey) + " : " + ChannelName(ChannelIndex()); }

void EqWindow::ApplyLanguage() {
  lbFftParamIn->setText(text("SID_PARAM_KEY"));
  lbFftParamIn->adjustSize();
  low.title->setText(text("SID_HPF"));
  up.title->setText(text("SID_LPF"));
  for (XoverSide* s : {&low, &up}) {
    s->frequencyLabel->setText(text("SID_HLP_FREQ"));
    s->typeLabel->setText(text("SID_HLP_SLOP"));
  }
  lbPeqBand->setText(text("SID_EQ_BAND"));
  lbPeqFrequency->setText(text("SID_EQ_FREQ"));
  lbPeqGain->setText(text("SID_EQ_GAIN"));
  lbPeqQ->setText(text("SID_EQ_BW"));
  lbPeqType->setText(text("SID_EQ_TYPE"));
  rzbBypass->setText(text("SID_EQ_BYPASS"));
  vrbEqBypass->setText(text("SID_BYPASS_EQ"));
  vrbEqReset->setText(text("SID_RESET_EQ"));
  vrbEqShowAll->setText(text("SID_SHOW_ALL_EQ"));
  for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) label->adjustSize();
  // The type list in the new language; the position stays the PeqType (or
  // none), and choosing it from here is no user change.
  const int selected = cbPeqType->currentIndex();
  cbPeqType->clear();
  for (int type = 0; type < TMyPEQAllpass::TypeCount; ++type) {
    const QByteArray key = "SID_EQ_TYPE" + QByteArray::number(type);
    cbPeqType->addItem(text(key.constData()));
  }
  cbPeqType->setCurrentIndex(selected);
}

void EqWindow::ShowBypassOverlay(bool bypassed) {
  fftDraw->DrawTextA((fftDraw->width() - kOverlayWidth) / 2,
                     (fftDraw->height() - kOverlayHeight) / 2, kOverlayPoints, kButtonFace,
                     kOverlayFont, bypassed ? kBypassText : "");
}

void EqWindow::LoadControls(LUnitControl& model) {
  const int ch = ChannelIndex();
  inUpdate = 1;
  peqPeq->SetNowIndex(0);
  for (int band = 0; band < bandCount; ++band) {
    const PeqBand p = model.GetPeqBand(ch, band);
    const float hz = static_cast<float>(IndexToFreq(p.freqIndex));
    const double db = IndexToGain(p.gainIndex);
    // A type the list does not have (from a file or the device) is held as
    // "no type": drawn flat, offered by no list item, and never corrected.
    const int type = p.peqType < TMyPEQAllpass::TypeCount ? p.peqType : -1;
    peqPeq->SetEqParamValue(band, hz, p.qIndex, db, type, model.GetPeqBypass(ch, band));
  }
  ShowBypassOverlay((services().unitControl().GetEqBypassMask(ch) >> OwnSideBit()) & 1u);
  UpdateCurvePage();
  ShowCrossover(model.GetCrossover(ch));
  inUpdate = 0;
  ShowCurve(11, kLowPassBlock, 0, 0);
  ShowCurve(10, kHighPassBlock, 0, 0);
  DrawBandCurves();
  rzbEq1Click(0);
}

void EqWindow::vrbEqBypassClick() {
  LUnitControl& model = services().unitControl();
  const int ch = ChannelIndex();
  uint16_t mask = model.GetEqBypassMask(ch);
  const uint16_t own = static_cast<uint16_t>(1u << OwnSideBit());
  const int group = services().linkGroupMask(ch);
  uint16_t members = own;
  for (int k = 0; k < SideChannelCount(ch); ++k)
    if ((group >> k) & 1) members = static_cast<uint16_t>(members | (1u << k));
  // Switching off clears the window's own bit too, even when the group mask
  // found for it lacks that bit: the output the user sees must not stay
  // bypassed in the model.
  const bool on = (mask & own) == 0;
  mask = on ? static_cast<uint16_t>(mask | members) : static_cast<uint16_t>(mask & ~members);
  ShowBypassOverlay(on);
  model.SetEqBypassMask(ch, mask);
  UpdateCurvePage();
  FlagLinkedPeqs();
  ClearNeedsReload();
  services().sendCommand(CM_MCS_CMD(services().deviceId(), CMD_EQ_BYPASS, static_cast<uint8_t>(ch),
                                    on ? 1 : 0),
                         LUnitControl::kQueueReplace);
}

void EqWindow::vrbEqResetClick() { services().openEqResetDialog(ChannelIndex()); }

void EqWindow::ResetAllBands() {
  EnsureBuilt();
  MainWindowServices& main = services();
  LUnitControl& model = main.unitControl();
  const int ch = ChannelIndex();
  for (int band = bandCount - 1; band >= 0; --band) {
    peqPeq->SetNowIndex(band);
    const PeqBand d = model.GetDefaultPeqBand(ch, band);
    main.sendCommand(CM_MCS_PEQ(main.deviceId(), static_cast<uint8_t>(ch),
                                static_cast<uint8_t>(band), d, 0),
                     LUnitControl::kQueueAppend);
    const double hz = IndexToFreq(d.freqIndex);
    const double db = IndexToGain(d.gainIndex);
    peqPeq->SetEqParamValue(band, hz, d.qIndex, db, d.peqType, false);
    DrawBandCurve(band, hz, db, QTable[std::min<std::size_t>(d.qIndex, QTable.size() - 1)],
                  d.peqType, false);
  }
  cbPeqBand->setCurrentIndex(0);
  QueueBandCurve();
  rzbEq1Click(0);
}

bool EqWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == fftDraw) {
    if (type == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      // A press that grabs a handle is the window's; any other press is
      // left to the plot.
      return fftDrawMouseDown(mouse->button(), at.x(), at.y());
    }
    if (type == QEvent::MouseMove) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      return fftDrawMouseMove(at.x(), at.y());
    }
    if (type == QEvent::MouseButtonRelease) return fftDrawMouseUp();
    return EqWindowBase::eventFilter(watched, event);
  }
  if (type == QEvent::Wheel && qobject_cast<QComboBox*>(watched) != nullptr) {
    return true;  // the wheel never changes a band, a type or a slope
  }
  if (watched == edFocus && type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    edFocusKeyDown(key->key(), key->modifiers());
  }
  return EqWindowBase::eventFilter(watched, event);
}

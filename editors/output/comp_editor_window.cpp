/*
 * Builds and drives the compressor window of one output on top of the shared dynamics window. The
 * constructor registers the four typed entries with their ranges and offsets. BuildControls adds
 * the limiter lamp over the level meter, and LoadControls fills every control from the model's
 * compressor record before drawing the curve once. Ratio gets its own display and commit, which
 * turn positions into ratio texts and typed numbers into ratio indices. Each field that changes is
 * stored through setCompParam, after which the link group's compressor windows are flagged to
 * reload.
 */
#include "editors/output/comp_editor_window.h"

#include <QLabel>

#include "controls/entry_edit.h"
#include "controls/level_bar.h"
#include "controls/level_meter_scale.h"
#include "controls/track_bar.h"
#include "device/unit_control.h"
#include "editors/dynamics_text.h"
#include "editors/main_window_services.h"
#include "editors/transfer_curves.h"

namespace {
constexpr int kTimeOffset = 1;  // attack and release codes are milliseconds minus one
constexpr int kThresholdMaximum = 40;  // +20 dB
constexpr int kRatioLimit = 15;
}  // namespace

CompEditorWindow::CompEditorWindow(MainWindowServices& services, int outputChannel, QWidget* parent)
    : DynamicsWindow(services, outputChannel, QStringLiteral("Comp"), kThresholdMaximum, parent) {
  setObjectName("fmComp" + ChannelName(outputChannel));
  const QString ms = QStringLiteral("ms");
  // With kTimeOffset the shown time is the holder position plus one, as LoadControls writes it:
  // attack positions 0..998 show 1..999 ms, and release positions 9..2999 show 10..3000 ms.
  values_[Attack] = &AddEntry(QStringLiteral("Attack"), kCompAttack, 0, 998, 50, kTimeOffset, 4, ms);
  values_[Release] =
      &AddEntry(QStringLiteral("Release"), kCompRelease, 9, 2999, 499, kTimeOffset, 66, ms);
  values_[Ratio] = &AddEntry(QStringLiteral("Ratio"), kCompRatio, 0, kRatioLimit, 0, 0, 128,
                             QStringLiteral(": 1"));
  values_[Knee] = &AddEntry(QStringLiteral("Knee"), kCompKnee, 0, 12, 0, 0, 190, QStringLiteral("dB"));
  values_[Attack]->digitsOnly = true;
  values_[Release]->digitsOnly = true;

  // Ratio shows the text of its index rather than the bare number, so it needs its own display and
  // its own commit.
  Entry& ratio = *values_[Ratio];
  ratio.display = [](int index) { return RatioText(index); };
  ratio.commit = [this](Entry& e) { CommitRatio(e); };
  // Only ratio and knee redraw the curve: attack and release do not change the static transfer
  // curve.
  ratio.redrawsCurve = true;
  ratio.text = RatioText(0);
  values_[Knee]->redrawsCurve = true;
  // Until the first load the window shows the fixed seed curve rather than one computed from
  // positions.
  ShowCurve(CompSeedCurve());
  UpdateLanguage();
}

void CompEditorWindow::BuildControls() {
  // The base builds the meter first, and its geometry is read next. The lamp takes the meter's top
  // 15 pixels and the meter shrinks by 17, which leaves a 2-pixel gap. A meter at y 40 and 200
  // high becomes a lamp at 40..55 and a meter at 57, 183 high.
  DynamicsWindow::BuildControls();
  // The lamp sits right above the meter.
  const QRect meter = LevelMeter()->geometry();
  limit_ = new LevelBar(Qt::Vertical, ThresholdStrip());
  limit_->setObjectName("pbLimit");
  limit_->setGeometry(meter.x(), meter.y(), meter.width(), 15);
  limit_->setFillColour(QColor(0xFF, 0x80, 0x00));
  limit_->setUnlitColour(QColor(0x1F, 0x25, 0x2B));
  LevelMeter()->setGeometry(meter.x(), meter.y() + 17, meter.width(), meter.height() - 17);
  // A limiter value that arrived before the lamp existed is shown now.
  if (limitValue_) limit_->setPosition(limitMeterPosition(*limitValue_));
}

QString CompEditorWindow::Caption() const { return text("SID_COMP") + " : " + ChannelName(ChannelIndex()); }

void CompEditorWindow::ApplyLanguage() {
  values_[Attack]->caption->setText(text("SID_COMP_ATTACK"));
  values_[Release]->caption->setText(text("SID_COMP_RELEASE"));
  values_[Ratio]->caption->setText(text("SID_COMP_RATIO"));
  values_[Knee]->caption->setText(text("SID_COMP_KNEE"));
  ThresholdCaption()->setText(text("SID_COMP_THRESHOLD"));
}

void CompEditorWindow::LoadControls(LUnitControl& model) {
  // Order: threshold, then ratio, knee, attack and release, each loaded into its holder before its
  // text is set. The curve is drawn once, at the end, from the loaded positions.
  const CompParams comp = model.GetComp(ChannelIndex());
  LoadThreshold(comp.threshold);
  LoadEntry(*values_[Ratio], comp.ratio);
  SetText(*values_[Ratio], RatioText(comp.ratio));  // "Limit" from 15 up
  LoadEntry(*values_[Knee], comp.knee);
  // Each text is built from the holder's position after loading, not from the record's value, so
  // it shows what the holder kept. The knee shows its position in dB as is.
  SetText(*values_[Knee], QString::number(Position(*values_[Knee])));
  LoadEntry(*values_[Attack], comp.attack);
  // An attack position of 49 shows as 50 ms once the offset is added back.
  SetText(*values_[Attack], PaddedWholeText(Position(*values_[Attack]) + kTimeOffset));
  LoadEntry(*values_[Release], comp.release);
  SetText(*values_[Release], PaddedWholeText(Position(*values_[Release]) + kTimeOffset));
  DrawTransferCurve();
}

void CompEditorWindow::DrawTransferCurve() {
  // Reads the current threshold slider and the knee and ratio holders, so it can be called after
  // any of them moves.
  ShowCurve(CompTransferCurve(ThresholdPosition(), Position(*values_[Knee]),
                              Position(*values_[Ratio])));
}

// The holder keeps whatever index it is given within its range, and the text is then rebuilt from
// the holder's position. An accepted entry therefore always shows the ratio actually held. Text
// that cannot be read is reverted to the current ratio. The curve is redrawn in both cases.
void CompEditorWindow::CommitRatio(Entry& ratio) {
  // A number past the last ratio asks for one index more, which the holder
  // keeps at Limit.
  if (const std::optional<int> index = ReadRatioEntry(ratio.edit->text())) {
    ratio.holder->setPosition(*index);
    ratio.edit->setText(RatioText(ratio.holder->position()));
  } else {
    Revert(ratio.edit, RatioText(ratio.holder->position()));
  }
  DrawTransferCurve();
}

void CompEditorWindow::StoreField(int field, int position) {
  // Stores the field first, so the linked windows flagged next reload the new value.
  services().setCompParam(ChannelIndex(), field, position);
  services().flagLinkedComps(ChannelIndex());
}

void CompEditorWindow::SetLimitMeter(float value) {
  // Kept even when the lamp is not yet built; BuildControls applies it later.
  limitValue_ = value;
  if (limit_) limit_->setPosition(limitMeterPosition(value));
}

int CompEditorWindow::LimitPosition() const { return LimitLamp()->position(); }

QString CompEditorWindow::ValueText(int row) const {
  // Threshold has no entry of its own, so its text comes from the slider side; rows outside
  // 0..Threshold give an empty text.
  if (row == Threshold) return ShownThresholdText();
  return row >= 0 && row < Threshold ? Text(*values_[row]) : QString();
}

EntryEdit* CompEditorWindow::ValueEdit(int row) const {
  // The controls are built first, so the returned pointers exist. Threshold and any row outside
  // 0..3 return nullptr, because only the four entries have an edit, holder and up-down.
  EnsureBuilt();
  return row >= 0 && row < Threshold ? values_[row]->edit : nullptr;
}
TrackBar* CompEditorWindow::ValueHolder(int row) const {
  EnsureBuilt();
  return row >= 0 && row < Threshold ? values_[row]->holder : nullptr;
}
UpDown* CompEditorWindow::ValueUpDown(int row) const {
  EnsureBuilt();
  return row >= 0 && row < Threshold ? values_[row]->upDown : nullptr;
}

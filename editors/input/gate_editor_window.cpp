/*
 * Noise-gate window of one input, built on DynamicsWindow. The constructor adds the attack,
 * release and hold entries, whose holder positions are milliseconds minus one, shows a seed curve
 * and applies the language. LoadControls reads the input's gate record, loads the threshold and
 * each time entry, then redraws the transfer curve from the threshold's position. StoreField sends
 * one field through the services and flags the linked gates. The row accessors give nullptr or an
 * empty text for rows outside their range.
 */
#include "editors/input/gate_editor_window.h"

#include <QLabel>

#include "controls/entry_edit.h"
#include "controls/track_bar.h"
#include "device/unit_control.h"
#include "editors/dynamics_text.h"
#include "editors/main_window_services.h"
#include "editors/transfer_curves.h"

namespace {
// Time holders: the code is milliseconds minus one.
constexpr int kTimeOffset = 1;
}  // namespace

GateEditorWindow::GateEditorWindow(MainWindowServices& services, int inputChannel, QWidget* parent)
    : DynamicsWindow(services, inputChannel, QStringLiteral("Gate"), 0, parent) {
  setObjectName("fmGateIn" + ChannelName(inputChannel).mid(2));
  const QString ms = QStringLiteral("ms");
  // times_ is indexed by Row, so Attack, Release and Hold take slots 0 to 2, and Threshold doubles
  // as the count of time rows.
  times_[Attack] = &AddEntry(QStringLiteral("Attack"), kGateAttack, 0, 998, 0, kTimeOffset, 49, ms);
  times_[Release] = &AddEntry(QStringLiteral("Release"), kGateRelease, 9, 2999, 99, kTimeOffset, 111, ms);
  times_[Hold] = &AddEntry(QStringLiteral("Hold"), kGateHold, 9, 998, 99, kTimeOffset, 173, ms);
  times_[Attack]->digitsOnly = true;
  times_[Release]->digitsOnly = true;
  ShowCurve(GateSeedCurve());
  UpdateLanguage();
}

QString GateEditorWindow::Caption() const { return text("SID_GATE") + " : " + ChannelName(ChannelIndex()); }

void GateEditorWindow::ApplyLanguage() {
  times_[Attack]->caption->setText(text("SID_COMP_ATTACK"));
  times_[Release]->caption->setText(text("SID_COMP_RELEASE"));
  times_[Hold]->caption->setText(text("SID_COMP_HOLD"));
  ThresholdCaption()->setText(text("SID_COMP_THRESHOLD"));
}

void GateEditorWindow::LoadControls(LUnitControl& model) {
  const GateParams gate = model.GetGate(ChannelIndex());
  LoadThreshold(gate.threshold);
  const int codes[] = {gate.attack, gate.release, gate.hold};
  // codes follows the Row order, so row indexes it directly; the threshold was already loaded
  // through its own slider.
  for (int row = Attack; row < Threshold; ++row) {
    Entry& entry = *times_[row];
    LoadEntry(entry, codes[row]);
    // What the holder took, in a reload's three-character form.
    SetText(entry, PaddedWholeText(Position(entry) + kTimeOffset));
  }
  DrawTransferCurve();
}

void GateEditorWindow::DrawTransferCurve() {
  ShowCurve(GateTransferCurve(ThresholdPosition()));
}

// Stores first, then flags the linked gate windows so that they reload the stored value.
void GateEditorWindow::StoreField(int field, int position) {
  services().setGateParam(ChannelIndex(), field, position);
  services().flagLinkedGates(ChannelIndex());
}

QString GateEditorWindow::ValueText(int row) const {
  if (row == Threshold) return ShownThresholdText();
  return row >= 0 && row < Threshold ? Text(*times_[row]) : QString();
}

EntryEdit* GateEditorWindow::TimeEdit(int row) const {
  EnsureBuilt();
  return row >= 0 && row < Threshold ? times_[row]->edit : nullptr;
}
TrackBar* GateEditorWindow::TimeHolder(int row) const {
  EnsureBuilt();
  return row >= 0 && row < Threshold ? times_[row]->holder : nullptr;
}
UpDown* GateEditorWindow::TimeUpDown(int row) const {
  EnsureBuilt();
  return row >= 0 && row < Threshold ? times_[row]->upDown : nullptr;
}

#include "editors/input/gate_editor_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "controls/level_bar.h"
#include "controls/level_meter_scale.h"
#include "device/unit_control.h"
#include "device/value_encodings.h"

GateEditorWindow::GateEditorWindow(MainWindowServices& services, int inputChannel,
                                   QWidget* parent)
    : EditorWindow(services, inputChannel, parent) {
  setObjectName("fmGateIn" + ChannelName(inputChannel).mid(2));
  auto* grid = ValueRows(captions_, values_);
  pbLevel_ = new LevelBar(Qt::Vertical, this);
  pbLevel_->setObjectName("pbLevel");
  pbLevel_->setFixedWidth(14);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->addLayout(grid);
  layout->addSpacing(12);
  layout->addWidget(pbLevel_);
  UpdateLanguage();
}

void GateEditorWindow::UpdateLanguage() {
  setWindowTitle(text("SID_GATE") + " : " + ChannelName(ChannelIndex()));
  captions_[Attack]->setText(text("SID_COMP_ATTACK"));
  captions_[Release]->setText(text("SID_COMP_RELEASE"));
  captions_[Hold]->setText(text("SID_COMP_HOLD"));
  captions_[Threshold]->setText(text("SID_COMP_THRESHOLD"));
}

void GateEditorWindow::LoadFromUnitControl(LUnitControl& model) {
  const GateParams gate = model.GetGate(ChannelIndex());
  values_[Attack]->setText(QString::number(TimeCodeToMs(gate.attack)) + " ms");
  values_[Release]->setText(QString::number(TimeCodeToMs(gate.release)) + " ms");
  values_[Hold]->setText(QString::number(TimeCodeToMs(gate.hold)) + " ms");
  values_[Threshold]->setText(QString::number(ThresholdCodeToDb(gate.threshold), 'f', 1) + " dB");
}

void GateEditorWindow::SetLevelMeter(float levelDb) {
  pbLevel_->setPosition(levelMeterPosition(levelDb));
}

int GateEditorWindow::LevelPosition() const { return pbLevel_->position(); }

QString GateEditorWindow::ValueText(int row) const {
  return row >= 0 && row < RowCount ? values_[row]->text() : QString();
}

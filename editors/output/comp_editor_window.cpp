#include "editors/output/comp_editor_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "controls/level_bar.h"
#include "controls/level_meter_scale.h"
#include "device/shared_constants.h"
#include "device/unit_control.h"
#include "device/value_encodings.h"

CompEditorWindow::CompEditorWindow(MainWindowServices& services, int outputChannel,
                                   QWidget* parent)
    : EditorWindow(services, outputChannel, parent) {
  setObjectName("fmComp" + ChannelName(outputChannel));
  auto* grid = ValueRows(captions_, values_);
  pbLevel_ = new LevelBar(Qt::Vertical, this);
  pbLevel_->setObjectName("pbLevel");
  pbLevel_->setFixedWidth(14);
  pbLimit_ = new LevelBar(Qt::Vertical, this);
  pbLimit_->setObjectName("pbLimit");
  pbLimit_->setFixedWidth(8);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->addLayout(grid);
  layout->addSpacing(12);
  layout->addWidget(pbLevel_);
  layout->addWidget(pbLimit_);
  UpdateLanguage();
}

void CompEditorWindow::UpdateLanguage() {
  setWindowTitle(text("SID_COMP") + " : " + ChannelName(ChannelIndex()));
  captions_[Attack]->setText(text("SID_COMP_ATTACK"));
  captions_[Release]->setText(text("SID_COMP_RELEASE"));
  captions_[Ratio]->setText(text("SID_COMP_RATIO"));
  captions_[Knee]->setText(text("SID_COMP_KNEE"));
  captions_[Threshold]->setText(text("SID_COMP_THRESHOLD"));
}

void CompEditorWindow::LoadFromUnitControl(LUnitControl& model) {
  const CompParams comp = model.GetComp(ChannelIndex());
  values_[Attack]->setText(QString::number(TimeCodeToMs(comp.attack)) + " ms");
  values_[Release]->setText(QString::number(TimeCodeToMs(comp.release)) + " ms");
  values_[Ratio]->setText(comp.ratio < RatioLabels.size()
                              ? QString::fromLatin1(RatioLabels[comp.ratio].data(),
                                                    RatioLabels[comp.ratio].size())
                              : QString());
  values_[Knee]->setText(QString::number(comp.knee) + " dB");
  values_[Threshold]->setText(QString::number(ThresholdCodeToDb(comp.threshold), 'f', 1) + " dB");
}

void CompEditorWindow::SetLevelMeter(float levelDb) {
  pbLevel_->setPosition(levelMeterPosition(levelDb));
}

void CompEditorWindow::SetLimitMeter(float value) {
  pbLimit_->setPosition(limitMeterPosition(value));
}

int CompEditorWindow::LevelPosition() const { return pbLevel_->position(); }
int CompEditorWindow::LimitPosition() const { return pbLimit_->position(); }

QString CompEditorWindow::ValueText(int row) const {
  return row >= 0 && row < RowCount ? values_[row]->text() : QString();
}

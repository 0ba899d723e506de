/*
 * Builds one grid row per input, with the channel name beside a right-aligned label at least 90
 * pixels wide. LoadFromUnitControl fills each label from the model's delay code, and DelayText
 * reads a label back.
 */
#include "editors/input/input_delay_window.h"

#include <QGridLayout>
#include <QLabel>

#include "device/unit_control.h"
#include "device/value_encodings.h"
#include "model_config.h"

InputDelayWindow::InputDelayWindow(MainWindowServices& services, QWidget* parent)
    : EditorWindow(services, -1, parent) {
  setObjectName("fmInDelay");
  setWindowTitle("Input Delay");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(16, 14, 16, 14);
  grid->setHorizontalSpacing(20);
  for (int input = 0; input < model::kInputCount; ++input) {
    grid->addWidget(new QLabel(ChannelName(input), this), input, 0);
    auto* delay = new QLabel(this);
    delay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    delay->setMinimumWidth(90);
    grid->addWidget(delay, input, 1);
    delays_.push_back(delay);
  }
}

void InputDelayWindow::LoadFromUnitControl(LUnitControl& model) {
  for (int input = 0; input < model::kInputCount; ++input)
    delays_[input]->setText(
        QString::number(InputDelayCodeToMs(model.GetDelay(input)), 'f', 3) + " ms");
}

QString InputDelayWindow::DelayText(int input) const {
  // An input outside the labels gives an empty text.
  return input >= 0 && input < int(delays_.size()) ? delays_[input]->text() : QString();
}

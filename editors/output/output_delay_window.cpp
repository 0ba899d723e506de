/*
 * Shows the delay of every output as read-only text in three units, one grid row per output. The
 * constructor builds the labels, UpdateLanguage sets the title and unit names, and
 * LoadFromUnitControl converts each output's delay code from the model into milliseconds, metres
 * and feet. The two accessors return one shown text, or an empty string for an output or unit out
 * of range.
 */
#include "editors/output/output_delay_window.h"

#include <QGridLayout>
#include <QLabel>

#include "device/shared_constants.h"
#include "device/unit_control.h"
#include "device/value_encodings.h"
#include "model_config.h"

OutputDelayWindow::OutputDelayWindow(MainWindowServices& services, QWidget* parent)
    : EditorWindow(services, -1, parent) {
  setObjectName("fmOutDelay");
  // Column 0 holds the channel name; the value and unit pairs take columns 1-2 (ms), 3-4 (m) and
  // 5-6 (ft).
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(16, 14, 16, 14);
  grid->setHorizontalSpacing(10);
  for (int output = 0; output < model::kOutputCount; ++output) {
    // Outputs follow the inputs in channel numbering, so output 0 is ChannelName(kInputCount).
    grid->addWidget(new QLabel(ChannelName(model::kInputCount + output), this), output, 0);
    Row row;
    for (int unit = 0; unit < 3; ++unit) {
      row.values[unit] = new QLabel(this);
      row.values[unit]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      row.values[unit]->setMinimumWidth(60);
      row.units[unit] = new QLabel(this);
      grid->addWidget(row.values[unit], output, 1 + 2 * unit);
      grid->addWidget(row.units[unit], output, 2 + 2 * unit);
    }
    // The index into rows_ is the 0-based output, which LoadFromUnitControl and the accessors rely
    // on.
    rows_.push_back(row);
  }
  UpdateLanguage();
}

void OutputDelayWindow::UpdateLanguage() {
  setWindowTitle(text("SID_OUT_DELAY"));
  // The order ms, m, ft must match the value index 0..2 that LoadFromUnitControl fills.
  const QString units[3] = {text("SID_UNIT_MS"), text("SID_UNIT_M"), text("SID_UNIT_FT")};
  for (Row& row : rows_)
    for (int unit = 0; unit < 3; ++unit) row.units[unit]->setText(units[unit]);
}

void OutputDelayWindow::LoadFromUnitControl(LUnitControl& model) {
  for (int output = 0; output < model::kOutputCount; ++output) {
    const double ms = OutputDelayCodeToMs(model.GetDelay(model::kInputCount + output));
    // Dividing by 1000 turns milliseconds into seconds, so the product is in metres when
    // SpeedOfSound is given per second.
    const double metres = ms * SpeedOfSound / 1000.0;
    const double feet = metres * FeetPerMetre;
    // Fixed three decimals: 1.5 ms shows as "1.500".
    rows_[output].values[0]->setText(QString::number(ms, 'f', 3));
    rows_[output].values[1]->setText(QString::number(metres, 'f', 3));
    rows_[output].values[2]->setText(QString::number(feet, 'f', 3));
  }
}

QString OutputDelayWindow::DelayText(int output, int unit) const {
  if (output < 0 || output >= int(rows_.size()) || unit < 0 || unit > 2) return {};
  return rows_[output].values[unit]->text();
}

QString OutputDelayWindow::UnitText(int output, int unit) const {
  if (output < 0 || output >= int(rows_.size()) || unit < 0 || unit > 2) return {};
  return rows_[output].units[unit]->text();
}

/*
 * Shows one column per output, each with a level bar, a limiter bar and one toggle per input that
 * routes that input to the output. The state lives in arrays: down_ holds the routing, and
 * levelPositions_ and limitPositions_ hold the meters. The setters update these arrays whether or
 * not the widgets exist, and BuildContents makes the widgets from them. UpdateButtons copies the
 * model's matrix masks into down_, and RoutingClicked writes one bit of a mask back to the model.
 * Outputs are numbered from 1, and output n is channel kInputCount + n - 1.
 */
#include "app/dialogs/fm_matrix.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/bitmap_button.h"
#include "controls/level_bar.h"
#include "controls/level_meter_scale.h"
#include "device/unit_control.h"
#include "editors/main_window_services.h"
#include "model_config.h"

namespace {
// Green up to 61 % of the scale, yellow for the next 31 %, red above.
constexpr double kYellowFrom = 0.61;
constexpr double kRedFrom = 0.92;
const QColor kGreen(40, 200, 70);
const QColor kYellow(235, 205, 40);
const QColor kRed(230, 50, 40);
const QColor kLimiterColour(230, 60, 40);
}  // namespace

TfmMatrix::TfmMatrix(MainWindowServices& services, QWidget* parent)
    : BuiltOnFirstShow<QWidget>(parent, Qt::Window), services_(services) {
  setObjectName("fmMatrix");
  setWindowTitle("Matrix");
  // As laid out: odd outputs from input A, even ones from input B, until the
  // first refresh shows the model.
  for (int n = 1; n <= kOutputs; ++n)
    down_[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>((n - 1) % kInputs)] = true;
}

void TfmMatrix::BuildContents() {
  setStyleSheet("TfmMatrix { background: #2b2f36; } QGroupBox { color: #e8e8e8; }"
                " QLabel { color: #e8e8e8; }");

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 14, 14, 14);
  row->setSpacing(10);
  for (int n = 1; n <= kOutputs; ++n) {
    const auto o = static_cast<std::size_t>(n - 1);
    const QString digit = QString::number(n);
    auto* box = new QGroupBox(this);
    box->setObjectName("rzgGainOut" + digit);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    auto* caption = new QLabel("Out " + digit, box);
    caption->setObjectName("lbGainOut" + digit);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);

    auto* bars = new QHBoxLayout;
    bars->setSpacing(4);
    levels_[o] = new LevelBar(Qt::Vertical, box);
    levels_[o]->setObjectName("pbLevelOut" + digit);
    levels_[o]->setZones(kGreen, kYellow, kRed, kYellowFrom, kRedFrom);
    levels_[o]->setFixedSize(14, 150);
    // Both bars start from the stored positions, so meter readings received before the first show
    // appear at once.
    levels_[o]->setPosition(levelPositions_[o]);
    limits_[o] = new LevelBar(Qt::Vertical, box);
    limits_[o]->setObjectName("pbLimitOut" + digit);
    limits_[o]->setFillColour(kLimiterColour);
    limits_[o]->setFixedSize(8, 150);
    limits_[o]->setPosition(limitPositions_[o]);
    bars->addStretch();
    bars->addWidget(levels_[o]);
    bars->addWidget(limits_[o]);
    bars->addStretch();
    column->addLayout(bars);

    for (int input = 0; input < kInputs; ++input) {
      const QChar letter('A' + input);
      auto* button = new BitmapButton("In " + QString(letter), box);
      button->setObjectName(QString("rzb%1MatrixOut%2").arg(letter).arg(n));
      button->setToggle(true);
      button->setMinimumWidth(56);
      // Buttons start from down_, which holds either the default routing or the last refresh.
      button->setDown(down_[o][static_cast<std::size_t>(input)]);
      buttons_[o][static_cast<std::size_t>(input)] = button;
      column->addWidget(button);
      // The handler gets the output number counted from 1 and the input index counted from 0.
      connect(button, &BitmapButton::clicked, this,
              [this, n, input] { RoutingClicked(n, input); });
    }
    row->addWidget(box);
  }
}

int TfmMatrix::OutputOf(int channel) {
  // Maps a channel to an output number. Channel kInputCount gives 1; input channels give n <= 0,
  // and both those and channels past kOutputs or past the program give 0.
  const int n = channel - model::kInputCount + 1;
  return n >= 1 && n <= kOutputs && channel < model::kChannelCount ? n : 0;
}

BitmapButton* TfmMatrix::routingButton(int output, int input) const {
  // Out-of-range arguments return null without building the window.
  if (output < 1 || output > kOutputs || input < 0 || input >= kInputs) return nullptr;
  EnsureBuilt();
  return buttons_[static_cast<std::size_t>(output - 1)][static_cast<std::size_t>(input)];
}

LevelBar* TfmMatrix::levelBar(int output) const {
  if (output < 1 || output > kOutputs) return nullptr;
  EnsureBuilt();
  return levels_[static_cast<std::size_t>(output - 1)];
}

LevelBar* TfmMatrix::limitBar(int output) const {
  if (output < 1 || output > kOutputs) return nullptr;
  EnsureBuilt();
  return limits_[static_cast<std::size_t>(output - 1)];
}

void TfmMatrix::UpdateButtons(const LUnitControl& model) {
  // Every row follows its output's mask. Inputs without a button here
  // (C and D of the 4x8 program) are passed over, not taken as the end of
  // the window, so the rows after the first are kept up to date as well.
  for (int n = 1; n <= kOutputs; ++n) {
    const int channel = n - 1 + model::kInputCount;
    // The channels grow with n, so once one is past the program every later one is too.
    if (channel >= model::kChannelCount) break;
    const uint16_t mask = model.GetMatrix(channel);
    const auto o = static_cast<std::size_t>(n - 1);
    for (int input = 0; input < kInputs; ++input) {
      const auto i = static_cast<std::size_t>(input);
      // Bit `input` of the mask is the route from that input: mask 0b0101 puts inputs 0 and 2
      // down.
      down_[o][i] = (mask >> input) & 1u;
      // Before the build the button slots are null, and down_ keeps the state for BuildContents.
      if (buttons_[o][i]) buttons_[o][i]->setDown(down_[o][i]);
    }
  }
}

void TfmMatrix::SetLevelMeter(int channel, float db) {
  const int n = OutputOf(channel);
  if (n == 0) return;
  const auto o = static_cast<std::size_t>(n - 1);
  // Stored first, so a later build shows the latest reading.
  levelPositions_[o] = levelMeterPosition(db);
  if (levels_[o]) levels_[o]->setPosition(levelPositions_[o]);
}

void TfmMatrix::SetLimitMeter(int channel, float value) {
  const int n = OutputOf(channel);
  if (n == 0) return;
  const auto o = static_cast<std::size_t>(n - 1);
  limitPositions_[o] = limitMeterPosition(value);
  if (limits_[o]) limits_[o]->setPosition(limitPositions_[o]);
}

void TfmMatrix::RoutingClicked(int output, int input) {
  const int channel = output - 1 + model::kInputCount;
  if (channel >= model::kChannelCount) return;
  LUnitControl& model = services_.unitControl();
  // Read-modify-write: only this input's bit changes, and bits for inputs without a button here
  // are kept. For example, mask 0b0110 with input 0 down becomes 0b0111.
  uint16_t mask = model.GetMatrix(channel);
  const auto bit = static_cast<uint16_t>(1u << input);
  // Whether the bit is set or cleared depends on the button's state when the click signal arrives.
  mask = routingButton(output, input)->isDown() ? static_cast<uint16_t>(mask | bit)
                                                : static_cast<uint16_t>(mask & ~bit);
  // down_ is not changed here; UpdateButtons sets it from the model on the next refresh.
  model.SetMatrix(channel, mask);
}

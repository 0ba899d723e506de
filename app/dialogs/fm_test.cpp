/*
 * Builds the test-signal dialog lazily and turns each source or sine-frequency choice into a
 * work-mode command. Until the controls exist, ShowSource and SineFreqIndex work on the plain
 * source_ and sineFreqIndex_ fields. BuildContents seeds the radio buttons and the list from those
 * fields, and from then on the widgets hold the state. Every sending path ends in Play, which
 * sends the command, stores the bounded index and the source in the unit-control model and calls
 * the indicator callback. The uiSync guard in SourceSelected and SineFreqChosen keeps model-driven
 * refreshes from sending.
 */
#include "app/dialogs/fm_test.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialogs/open_modal.h"
#include "app/test_source_text.h"
#include "device/cm_mcs_records.h"
#include "device/unit_control.h"
#include "editors/main_window_services.h"

namespace {
// Pairs a button's object name with its caption key; the array's order is the source code.
struct SourceButton {
  const char* name;
  const char* key;
};
// By source code: the radio button's Tag is its index here.
constexpr std::array<SourceButton, TfmTest::kSourceCount> kSourceButtons = {{
    {"rbAnalogIn", "SID_ANALOG_IN"},
    {"rbPinkNoise", "SID_PINK_IN"},
    {"rbWhiteNoise", "SID_WHITE_IN"},
    {"rbSineWave", "SID_SINE_IN"},
}};
}  // namespace

TfmTest::TfmTest(MainWindowServices& services, std::function<void()> showTestSource,
                 QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent),
      services_(services),
      showTestSource_(std::move(showTestSource)) {
  setObjectName("fmTest");
  setWindowTitle("Input Signal Select");
  // Only the title is set here, since bnExit_ is still null.
  UpdateCaptions();
}

void TfmTest::BuildContents() {
  auto* group = new QGroupBox(this);
  auto* buttons = new QButtonGroup(this);
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(16, 14, 16, 14);
  grid->setHorizontalSpacing(18);
  grid->setVerticalSpacing(10);
  for (int source = 0; source < kSourceCount; ++source) {
    auto* button = new QRadioButton(group);
    button->setObjectName(kSourceButtons[static_cast<std::size_t>(source)].name);
    // The group id is the source code, and the group keeps the buttons exclusive.
    buttons->addButton(button, source);
    sources_[static_cast<std::size_t>(source)] = button;
    grid->addWidget(button, source, 0);
  }
  // The button is checked before the toggled handlers are connected, so this initial selection
  // sends nothing.
  sources_[static_cast<std::size_t>(source_)]->setChecked(true);

  cbSineFreq_ = new QComboBox(group);
  cbSineFreq_->setObjectName("cbSineFreq");
  cbSineFreq_->setMaxVisibleItems(kSineFrequencyCount);
  for (int i = 0; i < kSineFrequencyCount; ++i)
    cbSineFreq_->addItem(SineFrequencyText(static_cast<uint16_t>(i)));
  cbSineFreq_->setCurrentIndex(sineFreqIndex_);
  cbSineFreq_->setMinimumWidth(110);
  // The list sits on the sine button's row, in the next column.
  grid->addWidget(cbSineFreq_, kSineWave, 1);
  // The stretching empty third column keeps the two used columns at the left.
  grid->setColumnStretch(2, 1);
  // Only a choice of the user's: moving the list from the model is no choice.
  connect(cbSineFreq_, &QComboBox::activated, this, &TfmTest::SineFreqChosen);
  // Selecting a button acts, whether the user clicked it or choosing a sine
  // frequency selected it; a click on the selected button does nothing.
  for (int source = 0; source < kSourceCount; ++source)
    connect(sources_[static_cast<std::size_t>(source)], &QRadioButton::toggled, this,
            [this, source](bool on) {
              // toggled also fires on the button being unchecked; acting only on true means a
              // change of source sends one command, not two.
              if (on) SourceSelected(source);
            });

  bnExit_ = new QPushButton(this);
  bnExit_->setObjectName("bnExit");
  connect(bnExit_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 16, 18, 14);
  layout->setSpacing(14);
  layout->addWidget(group);
  layout->addWidget(bnExit_, 0, Qt::AlignRight);
  // bnExit_ and the buttons exist now, so their texts are set too.
  UpdateCaptions();
}

QRadioButton* TfmTest::sourceButton(int source) const {
  // The range is checked before EnsureBuilt, so a bad index does not build the dialog.
  if (source < 0 || source >= kSourceCount) return nullptr;
  EnsureBuilt();
  return sources_[static_cast<std::size_t>(source)];
}

void TfmTest::showDialog() { openModal(this); }

void TfmTest::showEvent(QShowEvent* event) {
  // Captions are refreshed on every show, so a language change since the last opening appears.
  UpdateCaptions();
  BuiltOnFirstShow<QDialog>::showEvent(event);
}

void TfmTest::UpdateCaptions() {
  setWindowTitle(services_.languageText("SID_TEST_TITLE"));
  if (!bnExit_) return;
  bnExit_->setText(services_.languageText("SID_EXIT"));
  for (int source = 0; source < kSourceCount; ++source)
    sources_[static_cast<std::size_t>(source)]->setText(
        services_.languageText(kSourceButtons[static_cast<std::size_t>(source)].key));
}

void TfmTest::ShowSource(uint16_t source, uint16_t sineFreqIndex) {
  if (source >= kSourceCount) return;
  if (sources_[source]) {
    // This emits toggled, and so reaches SourceSelected, only if the button was not already
    // checked.
    sources_[source]->setChecked(true);
  } else if (source != source_) {
    // As the button would: selecting it acts.
    source_ = source;
    SourceSelected(source);
  }
  if (source != kSineWave) return;
  // setCurrentIndex does not emit activated, so this sends nothing.
  if (cbSineFreq_)
    cbSineFreq_->setCurrentIndex(BoundedSineFreqIndex(sineFreqIndex));
  else
    sineFreqIndex_ = BoundedSineFreqIndex(sineFreqIndex);
}

int TfmTest::SineFreqIndex() const {
  return cbSineFreq_ ? cbSineFreq_->currentIndex() : sineFreqIndex_;
}

void TfmTest::SourceSelected(int source) {
  if (services_.uiSync()) return;
  Play(source, SineFreqIndex());
}

void TfmTest::SineFreqChosen(int index) {
  if (services_.uiSync()) return;
  // Selecting the sine button, when another was selected, plays the sine at
  // the new frequency already; the frequency is then sent once more.
  sources_[kSineWave]->setChecked(true);
  Play(kSineWave, index);
}

void TfmTest::Play(int source, int sineFreqIndex) {
  // The same bounded index goes into both the command and the model, so the two agree.
  const uint8_t index = BoundedSineFreqIndex(sineFreqIndex);
  services_.sendCommand(
      CM_MCS_WORK_MODE(services_.deviceId(), static_cast<uint8_t>(source), index),
      LUnitControl::kQueueAppend);
  LUnitControl& model = services_.unitControl();
  model.SetTestFreq(index);
  model.SetTestSource(static_cast<uint16_t>(source));
  // An empty callback is skipped.
  if (showTestSource_) showTestSource_();
}

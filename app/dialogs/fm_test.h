// The test-signal dialog: the processor's inputs fed from the analog inputs,
// pink noise, white noise or a sine at one of 31 third-octave frequencies.
// Every choice goes out at once (CMD_WORK_MODE: source, sine index), is kept
// in the model and shown on the main window's indicator. Closing the dialog
// leaves the chosen signal playing.
//
// While the windows are filled from the model (uiSync) the dialog's handlers
// do nothing, so the refresh can move its controls without sending.
//
// Its controls are made when it is first shown; until then it keeps the
// chosen source and frequency as data.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "controls/built_on_first_show.h"

class MainWindowServices;
class QComboBox;
class QPushButton;
class QRadioButton;

class TfmTest : public BuiltOnFirstShow<QDialog> {
  Q_OBJECT
 public:
  // The sources, as the radio buttons carry them and the processor knows them.
  enum Source : uint8_t { kAnalogIn = 0, kPinkNoise = 1, kWhiteNoise = 2, kSineWave = 3 };
  static constexpr int kSourceCount = 4;

  // showTestSource: the main window's indicator shows the model's test source.
  TfmTest(MainWindowServices& services, std::function<void()> showTestSource,
          QWidget* parent = nullptr);

  // Captions the dialog in the current language and opens it modally
  // without blocking.
  void showDialog();

  // From the model: selects the source's button and, for the sine, the
  // frequency (an index past the list selects its last entry). An unknown
  // source changes nothing. Sends nothing while uiSync holds.
  void ShowSource(uint16_t source, uint16_t sineFreqIndex);

  // Each makes the dialog's controls (hidden) when it has none yet.
  QRadioButton* sourceButton(int source) const;
  QComboBox* sineFreqList() const { return Built(cbSineFreq_); }
  QPushButton* exitButton() const { return Built(bnExit_); }

 protected:
  void BuildContents() override;
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateCaptions();
  // The frequency the list shows (or would show).
  int SineFreqIndex() const;
  // A source button was selected (by the user, or by choosing a frequency).
  void SourceSelected(int source);
  // A frequency was chosen from the list.
  void SineFreqChosen(int index);
  void Play(int source, int sineFreqIndex);

  MainWindowServices& services_;
  std::function<void()> showTestSource_;
  std::array<QRadioButton*, kSourceCount> sources_{};
  QComboBox* cbSineFreq_ = nullptr;
  QPushButton* bnExit_ = nullptr;
  // What the controls show, kept until they exist.
  int source_ = kAnalogIn;
  int sineFreqIndex_ = 0;
};

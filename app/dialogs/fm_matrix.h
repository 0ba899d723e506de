// The matrix window: a second view of the output routing, laid out for two
// inputs and six outputs in both programs. For each output it has one toggle
// button per input (down = that input feeds the output), a level bar and a
// limiter bar. The program keeps it up to date (buttons on every refresh from
// the model, bars with every level reply and meter reset) but opens it from
// nowhere; routing is edited on the main window's matrix buttons.
//
// Output n (1..6) of the window is channel n - 1 + the number of inputs, so
// in the 4x8 program outputs 7 and 8 have no row here.
//
// Until it is first shown it keeps the buttons' states and the bars' levels
// as data; its controls are made from them then.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "controls/built_on_first_show.h"

class BitmapButton;
class LUnitControl;
class LevelBar;
class MainWindowServices;

class TfmMatrix : public BuiltOnFirstShow<QWidget> {
  Q_OBJECT
 public:
  static constexpr int kOutputs = 6;
  static constexpr int kInputs = 2;

  explicit TfmMatrix(MainWindowServices& services, QWidget* parent = nullptr);

  // Every routing button from the outputs' input masks in the model.
  void UpdateButtons(const LUnitControl& model);
  // The level bar of an output channel, on the editor windows' meter scale
  // (0 below -68 dB, 100 above -18 dB). A channel without a row is ignored.
  void SetLevelMeter(int channel, float db);
  // The limiter bar of an output channel: the value truncated into 0..100.
  void SetLimitMeter(int channel, float value);

  // Output 1..kOutputs, input 0..kInputs-1; null outside. Each makes the
  // window's controls (hidden) when it has none yet.
  BitmapButton* routingButton(int output, int input) const;
  LevelBar* levelBar(int output) const;
  LevelBar* limitBar(int output) const;

 protected:
  void BuildContents() override;

 private:
  // The window's output number (1..kOutputs) of a channel; 0 when it has none.
  static int OutputOf(int channel);
  void RoutingClicked(int output, int input);

  MainWindowServices& services_;
  std::array<std::array<BitmapButton*, kInputs>, kOutputs> buttons_{};
  std::array<LevelBar*, kOutputs> levels_{};
  std::array<LevelBar*, kOutputs> limits_{};
  // What the controls show, kept until they exist.
  std::array<std::array<bool, kInputs>, kOutputs> down_{};
  std::array<int, kOutputs> levelPositions_{};
  std::array<int, kOutputs> limitPositions_{};
};

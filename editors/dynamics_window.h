// The common design of the noise-gate and compressor windows: a transfer
// curve on an XY plot, a threshold slider with its typed value and the
// channel's level meter on a dark strip, and values typed as whole numbers,
// each held by a hidden track bar and stepped with an up-down.
//
// The track bars hold the values. Moving one (a drag, a typed value, a
// reload) raises its change handler, which stores the value through the main
// window and marks the link group's windows for a reload; an up-down step
// instead silences the handlers with `busy` and stores once by itself, also
// when the value stood at its end.
//
// The controls are made when the window is first shown. Until then the
// window holds its values, texts, curve and level as plain data, and a load
// works on that data as on the controls: a value that moves is stored again
// (nothing while the main window's refresh suppresses sending) and marks the
// link group. The build makes the controls from the data.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editors/editor_window.h"

class EntryEdit;
class LevelBar;
class QLabel;
class QWidget;
class TrackBar;
class UpDown;
class XYPlot;
struct TransferCurve;

class DynamicsWindow : public EditorWindow {
  Q_OBJECT
 public:
  // The channel's level in dB on the meter: empty below -68 dB (the main
  // window's meter reset passes -69), full above -18 dB.
  void SetLevelMeter(float levelDb);
  int LevelPosition() const;

  ~DynamicsWindow() override;

  // Each builds the window's controls (hidden) when it has none yet.
  TrackBar* ThresholdSlider() const { return Built(threshold_); }
  EntryEdit* ThresholdEdit() const { return Built(thresholdEdit_); }
  XYPlot* TransferPlot() const { return Built(plot_); }
  LevelBar* LevelMeter() const { return Built(level_); }
  // True only while an up-down step runs.
  bool Busy() const { return busy_; }

 protected:
  // prefix names the controls ("Gate": isGateThreshold, edGateTHreshold,
  // ...); the threshold slider runs from -180 to thresholdMaximum half dB.
  DynamicsWindow(MainWindowServices& services, int channel, const QString& prefix,
                 int thresholdMaximum, QWidget* parent);

  // A value typed as a whole number, held by a hidden track bar in
  // [minimum, maximum] and shown as position + offset.
  struct Entry {
    QString name;               // the controls' names after the prefix
    int field = 0;              // the field stored for it
    int minimum = 0;
    int maximum = 0;
    int offset = 0;             // shown = held + offset
    int top = 0;                // its caption's place in the entry column
    QString unitText;
    bool digitsOnly = false;    // its edit takes digits only
    bool redrawsCurve = false;  // its commits and steps redraw the curve
    std::function<QString(int position)> display;  // the text of a position
    std::function<void(Entry&)> commit;            // what Enter and leaving the edit do
    // What it holds and shows until its controls exist.
    int position = 0;
    QString text;
    QLabel* caption = nullptr;
    EntryEdit* edit = nullptr;
    UpDown* upDown = nullptr;
    QLabel* unit = nullptr;
    TrackBar* holder = nullptr;
  };
  // Adds an entry named prefix + name (edGateAttack, udGateAttack,
  // isGateAttack, lbGateAttack) with its caption at `top` in the entry
  // column; it holds `initial`. Its controls are made with the window's.
  Entry& AddEntry(const QString& name, int field, int minimum, int maximum, int initial, int offset,
                  int top, const QString& unitText);
  // What an entry holds and shows, with or without its controls.
  static int Position(const Entry& entry);
  static QString Text(const Entry& entry);
  static void SetText(Entry& entry, const QString& text);
  int ThresholdPosition() const;
  QString ShownThresholdText() const;

  // The frame, the plot, the threshold strip and the entries.
  void BuildControls() override;
  // A load works on the plain data while the controls do not exist.
  void KeepLoad(LUnitControl& model) override { LoadControls(model); }
  void LoadKept(LUnitControl&) override {}

  // Stores one field through the main window and marks the link group.
  virtual void StoreField(int field, int position) = 0;
  virtual void DrawTransferCurve() = 0;
  void ShowCurve(const TransferCurve& curve);

  // Commits a whole-number entry's text: a valid value moves its holder
  // (whose handler stores it); an invalid or unchanged one is rewritten
  // with the value held, the caret at the end.
  void CommitWholeEntry(Entry& entry);
  // One up-down step (+1 up, -1 down, 0 none) of an entry, within its
  // holder's range; stores once, also at an end.
  void StepEntry(Entry& entry, int direction);
  // Loads a holder from the model, the value brought into its range first
  // (the caller writes the text). A holder that moves stores its value.
  void LoadEntry(Entry& entry, int value);
  void LoadThreshold(int thresholdCode);
  // Rewrites an edit after a refused entry and puts the caret at its end.
  static void Revert(EntryEdit* edit, const QString& text);

  QLabel* ThresholdCaption() const { return thresholdCaption_; }
  QWidget* ThresholdStrip() const { return strip_; }
  QWidget* EntryColumn() const { return column_; }

  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildEntry(Entry& entry);
  void ThresholdChanged(int position);
  void SetThresholdText(const QString& text);
  void CommitThreshold();

  QString prefix_;
  const int thresholdMaximum_;
  bool busy_ = false;
  // What the controls show, kept until they exist.
  std::optional<float> levelDb_;
  int thresholdPosition_;
  QString thresholdText_;
  std::unique_ptr<TransferCurve> curve_;
  XYPlot* plot_ = nullptr;
  QWidget* column_ = nullptr;
  QWidget* strip_ = nullptr;
  TrackBar* threshold_ = nullptr;
  EntryEdit* thresholdEdit_ = nullptr;
  QLabel* thresholdCaption_ = nullptr;
  LevelBar* level_ = nullptr;
  std::vector<std::unique_ptr<Entry>> entries_;
};

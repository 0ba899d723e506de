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
#pragma once

#include <QString>
#include <functional>
#include <memory>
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

  TrackBar* ThresholdSlider() const { return threshold_; }
  EntryEdit* ThresholdEdit() const { return thresholdEdit_; }
  XYPlot* TransferPlot() const { return plot_; }
  LevelBar* LevelMeter() const { return level_; }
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
    int field = 0;              // the field stored for it
    int offset = 0;             // shown = held + offset
    bool redrawsCurve = false;  // its commits and steps redraw the curve
    std::function<QString(int position)> display;  // the text of a position
    std::function<void(Entry&)> commit;            // what Enter and leaving the edit do
    QLabel* caption = nullptr;
    EntryEdit* edit = nullptr;
    UpDown* upDown = nullptr;
    QLabel* unit = nullptr;
    TrackBar* holder = nullptr;
  };
  // Adds an entry named prefix + name (edGateAttack, udGateAttack,
  // isGateAttack, lbGateAttack) with its caption at `top` in the entry
  // column; the holder starts at `initial`.
  Entry& AddEntry(const QString& name, int field, int minimum, int maximum, int initial, int offset,
                  int top, const QString& unitText);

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
  // (the caller writes the text).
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
  void ThresholdChanged(int position);
  void CommitThreshold();

  QString prefix_;
  bool busy_ = false;
  XYPlot* plot_;
  QWidget* column_;
  QWidget* strip_;
  TrackBar* threshold_;
  EntryEdit* thresholdEdit_;
  QLabel* thresholdCaption_;
  LevelBar* level_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

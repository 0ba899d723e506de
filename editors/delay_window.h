// The delay window design: one column per channel of a side, each with a
// vertical track bar holding the channel's DelayCode and three edits that
// show and accept the delay in milliseconds, metres and feet, plus a hidden
// line view of the same delays. A change is stored through the model's delay
// setter (which stores it for the channel's link group and sends one record
// for the channel) and then shown on every column of the link group.
//
// The input and output delay windows are this design with their own data:
// the side, the steps per millisecond, and whether their texts follow the
// language.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "editors/delay_text.h"
#include "editors/editor_window.h"

class DelayLineView;
class EntryEdit;
class QLabel;
class QLineEdit;
class TrackBar;

struct DelayWindowDesign {
  const char* objectName;  // "fmInDelay"
  int firstChannel;        // the ChannelIndex of the first column
  int channelCount;        // columns, one per channel of the side
  DelayScale scale;
  // Caption and unit labels from the language table (SID_OUT_DELAY,
  // SID_UNIT_*) when true; else the fixed texts below and "ms", "m", "ft".
  bool followsLanguage;
  const char* fixedCaption;
  bool showsHeader;  // the model and editor texts above the columns
  int lineWidth;     // the hidden view's lines
  int lineHeight;
};

class DelayWindow : public EditorWindow {
  Q_OBJECT
 public:
  DelayWindow(MainWindowServices& services, const DelayWindowDesign& design,
              QWidget* parent = nullptr);

  int RowCount() const { return design_.channelCount; }
  // The ChannelIndex of column `row`.
  int RowChannel(int row) const { return design_.firstChannel + row; }
  const DelayScale& Scale() const { return design_.scale; }

  // Controls of column `row` (null for a row the window lacks). Each builds
  // the window's controls (hidden) when it has none yet.
  TrackBar* Bar(int row) const;
  QLineEdit* Edit(int row, DelayUnit unit) const;
  QLabel* UnitLabel(int row, DelayUnit unit) const;
  DelayLineView* LineView() const { return Built(lineView_); }

  // The delay and unit texts of column `row` in unit 0 (ms), 1 (m) or 2 (ft).
  QString DelayText(int row, int unit) const;
  QString UnitText(int row, int unit) const;

 protected:
  QString Caption() const override;
  void BuildControls() override;
  void ApplyLanguage() override;
  // Every column from the model; stores and sends nothing. A code beyond the
  // side's range shows as the range's end.
  void LoadControls(LUnitControl& model) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Row {
    QWidget* frame;
    TrackBar* bar;
    std::array<EntryEdit*, kDelayUnitCount> edits;
    std::array<QLabel*, kDelayUnitCount> units;
    QLabel* caption;
  };

  int BuiltRows() const { return static_cast<int>(rows_.size()); }
  void BuildColumn(int row, int left, int top);
  void BuildHeader();
  // Writes the three edits and the line view of `row` from its track bar.
  void ShowRow(int row);
  void TrackBarChanged(int row);
  void MirrorLinkedDelay(int row, int code);
  void CommitTyped(int row, DelayUnit unit);

  DelayWindowDesign design_;
  std::vector<Row> rows_;
  DelayLineView* lineView_ = nullptr;
  // Set while the window writes its own track bars: their changes then
  // store nothing.
  bool updating_ = false;
};

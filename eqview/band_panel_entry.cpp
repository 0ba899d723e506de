// Typed entry of the EQ band panels (Enter, or the focus moving to another
// control), their mouse events, and the row controls' accessors.
#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

#include "eqview/band_panel.h"
#include "eqview/band_value_text.h"
#include "eqview/up_down.h"

// --- Typed values ------------------------------------------------------------------

void BandPanel::CaretToEnd(QLineEdit* edit) { edit->end(false); }

// Reads the typed text; a parsed frequency index is stored as a position relative to
// kFreqIndexOfPositionZero, and the edit is rewritten with that index's own frequency text in the
// design's precision. Unparsable text is replaced by the stored value and the caret goes to the
// end. Either way the row becomes NowIndex and Change runs, so a rejected entry still raises
// Change.
void BandPanel::CommitFrequency(int row) {
  const std::string typed = Rows[row].frequency->text().toStdString();
  if (const auto index = ParseTypedFrequency(typed, design_.acceptComma)) {
    StoreFrequency(row, *index - kFreqIndexOfPositionZero);
    ShowFrequencyText(row, FrequencyText(Arg(PositionToFrequency(*index))));
  } else {
    ShowFrequency(row);
    CaretToEnd(Rows[row].frequency);
  }
  Touch(row);
  Change();
}

// Both branches rewrite the edit from the stored position through ShowQ, so accepted text is shown
// in its normalised form and rejected text is replaced by the previous value.
void BandPanel::CommitQ(int row) {
  if (const auto position = ParseTypedQ(Rows[row].q->text().toStdString(), design_.acceptComma)) {
    StoreQ(row, *position);
    ShowQ(row);
  } else {
    ShowQ(row);
    CaretToEnd(Rows[row].q);
  }
  Touch(row);
  Change();
}

// The half-step parser is given the design's comma rule; the tenths parser takes the text alone.
void BandPanel::CommitGain(int row) {
  const std::string typed = Rows[row].gain->text().toStdString();
  const auto position = design_.gainGrid == BandPanelDesign::GainGrid::Halves
                            ? ParseTypedHalfStepGain(typed, design_.acceptComma)
                            : ParseTypedGain(typed);
  if (position) StoreGain(row, *position);
  ShowGainPosition(row);
  // The caret moves only after ShowGainPosition has put back the previous gain, so it lands at the
  // end of the restored text.
  if (!position) CaretToEnd(Rows[row].gain);
  Touch(row);
  Change();
}

// Controls are recognised by their "row" property; any object without one, such as a title, gives
// -1, which the event filter passes straight on.
int BandPanel::RowOf(QObject* control) const {
  const QVariant row = control->property("row");
  return row.isValid() ? row.toInt() : -1;
}

// Commits an edit on Enter or on a focus change, reports edit clicks and type-list wheel turns to
// the owner, then hands every event to QGroupBox. The only exception is a wheel turn the owner's
// handler took.
bool BandPanel::eventFilter(QObject* watched, QEvent* event) {
  const int row = RowOf(watched);
  if (row < 0 || row >= BuiltRows()) return QGroupBox::eventFilter(watched, event);
  Row& r = Rows[row];
  const bool isEdit = watched == r.frequency || watched == r.q || watched == r.gain;
  // Only called when the watched object is one of the row's three edits, so anything not the
  // frequency or Q edit is the gain edit.
  auto commit = [&] {
    if (watched == r.frequency) CommitFrequency(row);
    else if (watched == r.q) CommitQ(row);
    else CommitGain(row);
  };
  switch (event->type()) {
    case QEvent::FocusOut: {
      // Focus moving to another control commits; the window losing activation
      // or a popup opening does not.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Both Return and the keypad Enter commit; the key event still goes on to the edit
      // afterwards.
      if (isEdit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        commit();
      }
      break;
    }
    case QEvent::KeyPress:
      if (isEdit) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) commit();
      }
      break;
    case QEvent::MouseButtonPress:
      // The plain look neither touches the row nor raises the event. Touch runs first, so the
      // handler already sees this row as NowIndex; the coordinates are relative to the edit.
      if (isEdit && Styled()) {
        Touch(row);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        RaiseEditMouseDown(mouse->button(), mouse->modifiers(), at.x(), at.y());
      }
      break;
    case QEvent::Wheel:
      if (watched == r.type) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Returning true swallows the wheel turn, so the list keeps its selection when the owner
        // handled it.
        if (RaiseTypeMouseWheel(r.type, wheel->modifiers(), wheel->angleDelta().y(),
                                wheel->globalPosition().toPoint())) {
          return true;
        }
      }
      break;
    default:
      break;
  }
  return QGroupBox::eventFilter(watched, event);
}

// --- Controls -------------------------------------------------------------------

QLineEdit* BandPanel::FrequencyEdit(int row) const {
  // Although const, these accessors build every row up to the one asked for, and they accept any
  // row below maxRows, not only rows below ChannelNumber.
  return row >= 0 && row < design_.maxRows ? BuiltRow(row).frequency : nullptr;
}
QLineEdit* BandPanel::QEdit(int row) const {
  return row >= 0 && row < design_.maxRows ? BuiltRow(row).q : nullptr;
}
QLineEdit* BandPanel::GainEdit(int row) const {
  return row >= 0 && row < design_.maxRows ? BuiltRow(row).gain : nullptr;
}
QComboBox* BandPanel::TypeList(int row) const {
  return row >= 0 && row < design_.maxRows ? BuiltRow(row).type : nullptr;
}
QAbstractButton* BandPanel::BypassControl(int row) const {
  return row >= 0 && row < design_.maxRows ? BuiltRow(row).bypass : nullptr;
}
UpDown* BandPanel::FrequencyUpDown(int row) const {
  return row >= 0 && row < design_.maxRows ? BuiltRow(row).frequencyUpDown : nullptr;
}
UpDown* BandPanel::QUpDown(int row) const {
  return row >= 0 && row < design_.maxRows ? BuiltRow(row).qUpDown : nullptr;
}
UpDown* BandPanel::GainUpDown(int row) const {
  return row >= 0 && row < design_.maxRows ? BuiltRow(row).gainUpDown : nullptr;
}
QLabel* BandPanel::NumberLabel(int row) const {
  return row >= 0 && row < design_.maxRows ? BuiltRow(row).number : nullptr;
}
// Titles are built on first access through a const_cast, since this accessor is const.
QLabel* BandPanel::Title(int column) const {
  if (column < 0 || column >= static_cast<int>(design_.columnTitles.size())) return nullptr;
  const_cast<BandPanel*>(this)->EnsureTitles();
  return Titles[column];
}

// Where the band panels place their titles and rows. The styled look lays a
// row out as the band store always has; the plain look has its own grid with
// the up-downs inside the edits. Rows at or beyond the row count are hidden
// and moved far below the panel.
#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "eqview/band_panel.h"
#include "eqview/up_down.h"

namespace {

constexpr int kEditHeight = 21;
// Unused rows are moved to this top, far below any panel height, as well as being hidden.
constexpr int kHiddenTop = 10000;
// The plain look's number labels and up-downs with four rows or fewer.
constexpr int kPlainFewRowsHeight = 18;

// Negative sizes, for example a column width worked out on a very narrow panel, are clamped to
// zero.
void Place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

}  // namespace

// The laid-out size is recorded first. Titles and built rows are then placed from the grid; rows
// built later are placed from the same grid_.
void BandPanel::Layout(bool atConstruction) {
  LaidOutWidth = width();
  LaidOutHeight = height();
  ComputeGrid(atConstruction);
  PlaceTitles();
  for (int row = 0; row < BuiltRows(); ++row) PlaceRow(row);
}

// Styled: a 490-wide panel gives column (490-68)/5 = 84. At 420 high with 10 rows, TopBottomSpace
// 15 and no titles, rowHeight is (420-15-0-16)/10 = 38. With no rows rowHeight is 0. Plain: a
// 490x220 panel with 15 rows gives column (490-84)/5 = 81 and rowHeight (220-15-30)/16 = 10.
void BandPanel::ComputeGrid(bool atConstruction) {
  grid_.atConstruction = atConstruction;
  if (Styled()) {
    grid_.titleHeight = TitleVisable ? 13 : 0;
    grid_.column = (width() - 68) / 5;
    grid_.rowHeight =
        ChannelNumber > 0 ? (height() - TopBottomSpace - grid_.titleHeight - 16) / ChannelNumber : 0;
  } else {
    grid_.column = (width() - 84) / 5;
    grid_.rowHeight = (height() - ChannelNumber - 30) / (ChannelNumber + 1);
    // The check-box width is fixed by the first layout (81-20 = 61 in the plain example) and kept
    // through every re-layout.
    if (atConstruction) grid_.checkBoxWidth = grid_.column - 20;
  }
}

void BandPanel::PlaceTitles() {
  const int w = grid_.column;
  const int r = grid_.rowHeight;
  for (int i = 0; i < static_cast<int>(Titles.size()); ++i) {
    QLabel* title = Titles[i];
    if (Styled()) {
      if (i == 0) {
        // The first title moves from 8 to 12 after construction. Later titles sit at
        // i*8+(i-1)*w+33, for example 41 and 133 for i = 1 and 2 with w = 84.
        Place(title, grid_.atConstruction ? 8 : 12, TopBottomSpace, 20, r);
      } else {
        Place(title, i * 8 + (i - 1) * w + 33, TopBottomSpace, w - 15, r);
      }
      continue;
    }
    const int left = i == 0 ? 8 : 12 * i + (i - 1) * w + 33;
    // The plain titles size themselves to their text until a re-layout.
    const int titleWidth = grid_.atConstruction ? title->sizeHint().width() : (i == 0 ? 20 : w);
    Place(title, left, 15, titleWidth, r);
  }
}

void BandPanel::PlaceRow(int row) {
  if (Styled()) {
    PlaceStyledRow(row);
  } else {
    PlacePlainRow(row);
  }
}

// The plain look has no frames, so its null pointers are skipped.
void BandPanel::ShowUpDowns(int row, bool visible) {
  Row& r = Rows[row];
  for (QWidget* widget : {static_cast<QWidget*>(r.frequencyUpDown), static_cast<QWidget*>(r.qUpDown),
                          static_cast<QWidget*>(r.gainUpDown), static_cast<QWidget*>(r.frequencyFrame),
                          static_cast<QWidget*>(r.qFrame), static_cast<QWidget*>(r.gainFrame)}) {
    if (widget != nullptr) widget->setVisible(visible);
  }
}

void BandPanel::PlaceStyledRow(int row) {
  Row& rr = Rows[row];
  const int w = grid_.column;
  const bool used = row < ChannelNumber;
  // For example, row 2 with TopBottomSpace 15, no titles and rowHeight 38 gives 15+0+76+8 = 99;
  // the edits sit one pixel higher.
  const int labelTop = used ? TopBottomSpace + grid_.titleHeight + grid_.rowHeight * row + 8 : kHiddenTop;
  Place(rr.number, 12, labelTop, 20, kEditHeight);
  const int top = labelTop - 1;
  const int left0 = 12 + 20;
  // Visible up-downs take the edit's last 20 pixels. The frame is one pixel wider than the up-down
  // on each side and two pixels taller.
  const int editWidth = UpdownVisable ? w - 20 : w;
  auto placeEdit = [&](QLineEdit* edit, UpDown* upDown, QFrame* frame, int left) {
    Place(edit, left, top, editWidth, kEditHeight);
    const int upDownLeft = left + editWidth;
    Place(upDown, upDownLeft, top + 1, 20, kEditHeight);
    Place(frame, upDownLeft - 1, top, 22, kEditHeight + 2);
  };
  placeEdit(rr.frequency, rr.frequencyUpDown, rr.frequencyFrame, left0 + 8);
  placeEdit(rr.q, rr.qUpDown, rr.qFrame, left0 + w + 16);
  placeEdit(rr.gain, rr.gainUpDown, rr.gainFrame, left0 + 2 * w + 24);
  // The list's height follows the row height, never below 1.
  Place(rr.type, left0 + 3 * w + 32, top, w + 8, std::max(grid_.rowHeight, 1));
  Place(rr.bypass, left0 + 4 * w + 46, top, w - 14, kEditHeight);

  for (QWidget* widget : {static_cast<QWidget*>(rr.number), static_cast<QWidget*>(rr.frequency),
                          static_cast<QWidget*>(rr.q), static_cast<QWidget*>(rr.gain),
                          static_cast<QWidget*>(rr.type), static_cast<QWidget*>(rr.bypass)}) {
    widget->setVisible(used);
  }
  // Up-downs and frames appear only on used rows while UpdownVisable is on.
  ShowUpDowns(row, used && UpdownVisable);
}

void BandPanel::PlacePlainRow(int row) {
  Row& rr = Rows[row];
  const int w = grid_.column;
  const int h = grid_.rowHeight;
  const bool used = row < ChannelNumber;
  // The fixed 18-pixel height for the labels and up-downs applies only to re-layouts with four
  // rows or fewer.
  const bool fewRows = !grid_.atConstruction && ChannelNumber <= 4;
  // For example, h = 10 and row 1 gives 10+12+17 = 39. The Q, gain, type and bypass controls sit
  // one pixel above the frequency edit.
  const int labelTop = used ? h + row * (h + 2) + 17 : kHiddenTop;
  Place(rr.number, 8, labelTop, 20, fewRows ? kPlainFewRowsHeight : h - 2);
  const int right = 8 + 20;
  const int upDownHeight = fewRows ? kPlainFewRowsHeight : h - 1;
  auto placeEdit = [&](QLineEdit* edit, UpDown* upDown, int left, int top) {
    Place(edit, left, top, w, h);
    // Inside the edit's right end: 2 pixels in from its right edge.
    Place(upDown, left + w - 2 - 20, top + 2, 20, upDownHeight);
  };
  placeEdit(rr.frequency, rr.frequencyUpDown, right + 12, labelTop);
  placeEdit(rr.q, rr.qUpDown, right + w + 24, labelTop - 1);
  placeEdit(rr.gain, rr.gainUpDown, right + 2 * w + 36, labelTop - 1);
  Place(rr.type, right + 3 * w + 48, labelTop - 1, w, h);
  Place(rr.bypass, right + 4 * w + 60, labelTop - 1, grid_.checkBoxWidth, h);

  for (QWidget* widget : {static_cast<QWidget*>(rr.number), static_cast<QWidget*>(rr.frequency),
                          static_cast<QWidget*>(rr.q), static_cast<QWidget*>(rr.gain),
                          static_cast<QWidget*>(rr.type), static_cast<QWidget*>(rr.bypass)}) {
    widget->setVisible(used);
  }
  // Unlike the styled look, used rows always show their up-downs, whatever UpdownVisable holds.
  ShowUpDowns(row, used);
}

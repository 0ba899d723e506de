/*
 * Builds and runs a delay window. Each channel gets a framed column with three unit edits, a
 * vertical track bar holding the delay code, and a caption; a hidden DelayLineView shows the same
 * delays. The track bar is where the shown delay comes from: ShowRow writes the edits and the line
 * view from its position. A change of a bar goes through TrackBarChanged, which stores the code
 * with the model's delay setter and copies it onto the linked columns. Typed text and line-view
 * drags both set the bar. updating_ marks the window's own writes, so loading and mirroring store
 * nothing.
 */
#include "editors/delay_window.h"

#include <QFont>
#include <QLabel>

#include "controls/entry_edit.h"
#include "controls/fitted_text.h"
#include "controls/track_bar.h"
#include "device/unit_control.h"
#include "editors/delay_line_view.h"
#include "editors/main_window_services.h"
#include "model_config.h"

namespace {

// A column: the three edits with their units at the top, the track bar
// below them, the channel's caption at the foot.
constexpr int kColumnWidth = 89;
constexpr int kColumnHeight = 310;
constexpr int kEditLeft = 3;
constexpr int kEditWidth = 55;
constexpr int kEditHeight = 22;
constexpr int kEditTop = 10;
// The edits stand 28 pixels apart from y 10, so the third ends at 10 + 2 x 28 + 22 = 88, above the
// bar at 98.
constexpr int kEditPitch = 28;
constexpr int kUnitLeft = 61;
constexpr int kBarTop = 98;
constexpr int kBarWidth = 30;
constexpr int kBarHeight = 176;
constexpr int kCaptionTop = 280;

// The input window's columns stand where its form put them, under two
// header lines; the output window's, closer together, from the top.
struct ColumnPlacement {
  int left;
  int pitch;
  int top;
  int rightMargin;
  int bottomMargin;
};
// Example: three columns under the header give a width of 70 + 2 x 133 + 89 + 66 = 491 and a
// height of 110 + 310 + 26 = 446.
constexpr ColumnPlacement kUnderHeader{70, 133, 110, 66, 26};
constexpr ColumnPlacement kFromTop{20, 99, 16, 20, 16};

const QColor kWindowColour(30, 33, 38);
const QColor kText(225, 228, 232);
// These four tables are indexed by DelayUnit's value: 0 ms, 1 m, 2 ft, the order of the enum.
const char* const kFixedUnits[kDelayUnitCount] = {"ms", "m", "ft"};
const char* const kUnitKeys[kDelayUnitCount] = {"SID_UNIT_MS", "SID_UNIT_M", "SID_UNIT_FT"};
const char* const kEditPrefixes[kDelayUnitCount] = {"edDelayMs", "edDelayM", "edDelayFt"};
const char* const kUnitPrefixes[kDelayUnitCount] = {"lbDelayMs", "lbDelayM", "lbDelayFt"};

QLabel* TextLabel(const QString& text, QWidget* parent, double points = 0, bool bold = false) {
  auto* label = new QLabel(text, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kText);
  label->setPalette(palette);
  if (points > 0 || bold) {
    QFont font = label->font();
    if (points > 0) font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
  }
  return label;
}

// A unit beside its edit, smaller when a long one would not fit the column.
void SetUnitText(QLabel& label, const QString& unit) {
  SetFittedText(label, unit, QFont().pointSizeF(), 1);
}

// "In A", "Out 1": the control-name suffix with a blank after its side.
QString ColumnCaption(int ch) {
  // Only the final character is split off, so "InA" becomes "In A".
  const QString name = EditorWindow::ChannelName(ch);
  return name.left(name.size() - 1) + ' ' + name.right(1);
}

// "4*8", "2*6": the model's inputs and outputs.
QString ModelText() {
  return QString::number(model::kInputCount) + '*' + QString::number(model::kOutputCount);
}

}  // namespace

DelayWindow::DelayWindow(MainWindowServices& services, const DelayWindowDesign& design,
                         QWidget* parent)
    : EditorWindow(services, -1, parent), design_(design) {
  setObjectName(design.objectName);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kWindowColour);
  setPalette(palette);

  const ColumnPlacement& place = design.showsHeader ? kUnderHeader : kFromTop;
  // A channel count below 1 still sizes the window for one column; the size is fixed before any
  // control exists.
  const int columns = std::max(1, design.channelCount);
  setFixedSize(place.left + (columns - 1) * place.pitch + kColumnWidth + place.rightMargin,
               place.top + kColumnHeight + place.bottomMargin);
  UpdateLanguage();
}

// The line view gets one row per column, in the same order. The drag handler relies on that to use
// a line-view row as a column row.
void DelayWindow::BuildControls() {
  const ColumnPlacement& place = design_.showsHeader ? kUnderHeader : kFromTop;
  if (design_.showsHeader) BuildHeader();
  QStringList lineCaptions;
  for (int row = 0; row < design_.channelCount; ++row) {
    BuildColumn(row, place.left + row * place.pitch, place.top);
    lineCaptions << ChannelName(RowChannel(row));
  }

  // The line view lies outside the client area and stays hidden.
  lineView_ = new DelayLineView(lineCaptions, design_.lineWidth, design_.lineHeight,
                                design_.scale.maxCode, this);
  // A window whose first channel is ChannelIndex 0 names the view as the input one; any other
  // names it as the output one.
  lineView_->setObjectName(design_.firstChannel == 0 ? "plFftDelayIn" : "plFftDelayOut");
  lineView_->move(width() + 10, 0);
  lineView_->hide();
  // A drag only sets the bar. The bar's change then stores the delay and places the marker through
  // ShowRow.
  connect(lineView_, &DelayLineView::positionDragged, this, [this](int row, int position) {
    if (TrackBar* bar = Bar(row)) bar->setPosition(position);
  });
}

void DelayWindow::BuildHeader() {
  QLabel* modelText = TextLabel(ModelText(), this, 20, true);
  // Both header lines line up with the first column's left edge and end above its top at 110.
  modelText->setGeometry(kUnderHeader.left, 18, 200, 36);
  QLabel* editorText = TextLabel("DSP PROCESSOR Editor", this, 15, true);
  editorText->setGeometry(kUnderHeader.left, 56, 420, 32);
}

void DelayWindow::BuildColumn(int row, int left, int top) {
  const int ch = RowChannel(row);
  const QString suffix = ChannelName(ch);
  Row r{};
  r.frame = new QWidget(this);
  r.frame->setObjectName("rzgGain" + suffix);
  r.frame->setAttribute(Qt::WA_StyledBackground);
  // The selector matches the frame by its object name, so the style does not reach the edits and
  // labels inside it.
  r.frame->setStyleSheet(
      "#rzgGain" + suffix +
      " { background: #2b2f36; border: 1px solid #15171a; border-radius: 4px; }");
  r.frame->setGeometry(left, top, kColumnWidth, kColumnHeight);

  for (int unit = 0; unit < kDelayUnitCount; ++unit) {
    auto* edit = new EntryEdit(r.frame);
    // "0.000" is what DelayValueText gives for code 0; it stays until ShowRow writes the edit.
    edit->setText("0.000");
    edit->setObjectName(kEditPrefixes[unit] + suffix);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setGeometry(kEditLeft, kEditTop + unit * kEditPitch, kEditWidth, kEditHeight);
    // Each edit captures its own row and unit, so a commit reads only that edit's text, in that
    // unit.
    connect(edit, &EntryEdit::commitRequested, this,
            [this, row, unit] { CommitTyped(row, DelayUnit(unit)); });
    r.edits[unit] = edit;
    QLabel* label = TextLabel(QString(), r.frame);
    label->setObjectName(kUnitPrefixes[unit] + suffix);
    label->setGeometry(kUnitLeft, kEditTop + unit * kEditPitch, kColumnWidth - kUnitLeft - 1,
                       kEditHeight);
    r.units[unit] = label;
  }

  r.bar = new TrackBar(Qt::Vertical, r.frame);
  r.bar->setObjectName("isDelay" + suffix);
  // The range is the side's whole code range, so any position is a valid DelayCode. Page steps
  // move it 100 codes.
  r.bar->setRange(0, design_.scale.maxCode);
  r.bar->setPageSize(100);
  r.bar->setGeometry((kColumnWidth - kBarWidth) / 2, kBarTop, kBarWidth, kBarHeight);
  // This runs for the window's own writes too; TrackBarChanged returns early while updating_ is
  // set.
  connect(r.bar, &TrackBar::changed, this, [this, row] { TrackBarChanged(row); });

  r.caption = TextLabel(ColumnCaption(ch), r.frame, 11, true);
  r.caption->setObjectName("lbGain" + suffix);
  r.caption->setAlignment(Qt::AlignCenter);
  r.caption->setGeometry(2, kCaptionTop, kColumnWidth - 4, 22);
  rows_.push_back(r);
}

QString DelayWindow::Caption() const {
  return design_.followsLanguage ? text("SID_OUT_DELAY") : QString(design_.fixedCaption);
}

// Only the unit labels change here; the caption comes from Caption. A fixed design always shows
// "ms", "m" and "ft".
void DelayWindow::ApplyLanguage() {
  for (Row& row : rows_)
    for (int unit = 0; unit < kDelayUnitCount; ++unit)
      SetUnitText(*row.units[unit],
                  design_.followsLanguage ? text(kUnitKeys[unit]) : QString(kFixedUnits[unit]));
}

void DelayWindow::showEvent(QShowEvent* event) {
  UpdateLanguage();
  EditorWindow::showEvent(event);
}

void DelayWindow::LoadControls(LUnitControl& model) {
  // The flag is held around the loop so that the bars' changes neither store nor send what was
  // just read. Only built rows are visited.
  updating_ = true;
  for (int row = 0; row < BuiltRows(); ++row) {
    rows_[row].bar->setPosition(model.GetDelay(RowChannel(row)));  // clamped to the range
    ShowRow(row);
  }
  updating_ = false;
}

void DelayWindow::ShowRow(int row) {
  const Row& r = rows_[row];
  const int position = r.bar->position();
  // Metres and feet are written before milliseconds. The line view then takes its time text from
  // the ms edit, so both show the same "%4.3f" text.
  for (int unit : {1, 2, 0})
    r.edits[unit]->setText(DelayValueText(position, DelayUnit(unit), design_.scale));
  lineView_->ShowDelay(row, DelayMarkerLeft(position, design_.lineWidth, design_.scale.maxCode),
                       r.edits[0]->text());
}

void DelayWindow::TrackBarChanged(int row) {
  // Skipped for the window's own writes. Otherwise the edits are refreshed first, then the model
  // stores and sends the code, and then the linked columns follow.
  if (updating_) return;
  ShowRow(row);
  const int code = rows_[row].bar->position();
  // Codes stay within 0..maxCode, at most 65280, so the uint16_t cast keeps them whole.
  services().unitControl().SetDelay(RowChannel(row), static_cast<uint16_t>(code));
  MirrorLinkedDelay(row, code);
}

void DelayWindow::MirrorLinkedDelay(int row, int code) {
  // The rows the model has just written: the group, and the edited channel
  // even when the group found for it does not hold it.
  const int group = services().linkGroupMask(RowChannel(row)) | (1 << row);
  // Bit q stands for column q here, and (1 << row) adds the edited column. Example: row 2 with a
  // mask of 0b0001 updates columns 0 and 2. Bits beyond the built rows are ignored, and the bars'
  // own changes are muted.
  updating_ = true;
  for (int q = 0; q < BuiltRows(); ++q) {
    if (!(group >> q & 1)) continue;
    rows_[q].bar->setPosition(code);
    ShowRow(q);
  }
  updating_ = false;
}

// The edit is cleared first. An accepted value moves the bar, whose change rewrites all three
// edits; this edit is then written again from the bar's actual position. A refused or unchanged
// text shows the current value, with the cursor moved to its end and nothing selected.
void DelayWindow::CommitTyped(int row, DelayUnit unit) {
  QLineEdit* edit = rows_[row].edits[static_cast<int>(unit)];
  TrackBar* bar = rows_[row].bar;
  const TypedDelay typed = ReadTypedDelay(edit->text(), bar->position(), unit, design_.scale);
  edit->clear();
  if (typed.accepted) {
    bar->setPosition(typed.code);  // stores, sends, mirrors
    edit->setText(DelayValueText(bar->position(), unit, design_.scale));
  } else {
    edit->setText(typed.text);
    edit->end(false);
  }
}

TrackBar* DelayWindow::Bar(int row) const {
  EnsureBuilt();
  return row >= 0 && row < BuiltRows() ? rows_[row].bar : nullptr;
}

QLineEdit* DelayWindow::Edit(int row, DelayUnit unit) const {
  EnsureBuilt();
  const int u = static_cast<int>(unit);
  return row >= 0 && row < BuiltRows() && u >= 0 && u < kDelayUnitCount ? rows_[row].edits[u]
                                                                       : nullptr;
}

QLabel* DelayWindow::UnitLabel(int row, DelayUnit unit) const {
  EnsureBuilt();
  const int u = static_cast<int>(unit);
  return row >= 0 && row < BuiltRows() && u >= 0 && u < kDelayUnitCount ? rows_[row].units[u]
                                                                       : nullptr;
}

// A unit outside 0..2 gives an empty text, because Edit returns null for it.
QString DelayWindow::DelayText(int row, int unit) const {
  const QLineEdit* edit = Edit(row, DelayUnit(unit));
  return edit ? edit->text() : QString();
}

QString DelayWindow::UnitText(int row, int unit) const {
  const QLabel* label = UnitLabel(row, DelayUnit(unit));
  return label ? label->text() : QString();
}

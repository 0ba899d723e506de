/*
 * Builds and runs a panel of EQ band rows, each with a number label, frequency, Q and gain edits
 * (each paired with an up-down and a frame), a type list and a bypass button. Rows past
 * ChannelNumber still exist but are placed off-screen and hidden. The values live in the up-down
 * positions and in BypassFlags: frequency is 1000 * FreqStep^position, Q is QTable[position] and
 * gain is position / 10 dB. The edits only show text derived from these values. User actions call
 * Touch and then Change, which recolours the bypass buttons and raises OnChange; Set operations
 * call Change without Touch.
 */
#include "eqview/my_peq_allpass.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QValidator>
#include <QWheelEvent>
#include <cmath>

#include "device/shared_constants.h"
#include "eqview/band_panel_texts.h"
#include "eqview/band_value_text.h"
#include "eqview/up_down.h"

namespace {

// Colour of the bypass button of a bypassed row; other rows use BypassBackColor (see
// SetBypassColour).
const QColor kBypassedColour(255, 128, 128);
// Text colour that SetNowIndex gives the three edits of the selected row.
const QColor kHighlightColour(0, 176, 0);
constexpr int kEditHeight = 21;
constexpr int kEditMaxCharacters = 7;

// Limits what the user types, like a maximum length, without cutting the
// panel's own texts ("20.16KHz" has eight characters).
class TypedLengthLimit : public QValidator {
 public:
  using QValidator::QValidator;
  // The cursor position is ignored; only the length of the whole text decides.
  State validate(QString& input, int&) const override {
    return input.size() <= kEditMaxCharacters ? Acceptable : Invalid;
  }
};

QString ToQString(std::string_view text) {
  // The explicit length means the view need not be null-terminated; each byte becomes one Latin-1
  // character.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// QLineEdit draws its text in the Text role, so this recolours a row's values for highlighting.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}

void SetBaseColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, colour);
  widget->setPalette(palette);
}

void SetButtonColour(QPushButton* button, const QColor& colour) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, colour);
  button->setPalette(palette);
  // Auto-fill makes the Button colour paint the background. SetBypassColour also reads this flag
  // to tell whether a button has been coloured yet.
  button->setAutoFillBackground(true);
}

QColor RowNumberColour(int row) {
  // Cycles through BlockColours by row, so row numbers share the colours Plot::DrawBlock gives
  // block markers; if there were 10 colours, row 12 would use colour 2.
  const Rgb c = BlockColours[row % BlockColours.size()];
  return QColor(c.r, c.g, c.b);
}

}  // namespace

// Creates all MaxRows rows at once. Changing the row count later only shows or hides rows and
// never creates or destroys widgets.
TMyPEQAllpass::TMyPEQAllpass(QWidget* parent) : QGroupBox(parent) {
  setTitle(QString());
  // TypeNames is filled before any list is built, because FillTypeList reads it.
  for (std::size_t i = 0; i < TypeNames.size(); ++i) TypeNames[i] = ToQString(PeqTypeNames[i]);
  BypassCaption = ToQString(::BypassCaption);
  resize(490, 420);
  // BuildRows must run before Layout, which positions the widgets that BuildRows creates.
  BuildRows();
  Layout(true);
  // Every used row starts on entry 1 of its type list.
  for (int row = 0; row < ChannelNumber; ++row) FillTypeList(Rows[row].type, 1);
}

TMyPEQAllpass::~TMyPEQAllpass() = default;

// Creates the widgets of every row and connects each control to a lambda that captures its row.
// Each control also carries a "row" property, which RowOf reads in eventFilter.
void TMyPEQAllpass::BuildRows() {
  for (std::size_t i = 0; i < Titles.size(); ++i) {
    Titles[i] = new QLabel(ToQString(BandColumnTitles[i]), this);
    Titles[i]->setAlignment(Qt::AlignCenter);
    Titles[i]->setVisible(TitleVisable);
  }
  // Each edit is filtered by this panel so that typed values commit on Enter or focus loss. The
  // validator is parented to the edit and is deleted with it.
  auto makeEdit = [this](int row, const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(new TypedLengthLimit(edit));
    edit->setProperty("row", row);
    edit->installEventFilter(this);
    return edit;
  };
  auto makeUpDown = [this](int row, int minimum, int maximum, int position) {
    auto* upDown = new UpDown(this);
    upDown->SetRange(minimum, maximum);
    upDown->SetPosition(position);
    upDown->setProperty("row", row);
    upDown->setVisible(UpdownVisable);
    return upDown;
  };
  // Box drawn around an up-down, lined in the inactive highlight colour.
  auto makeFrame = [this] {
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Inactive, QPalette::Highlight));
    frame->setPalette(palette);
    frame->setVisible(UpdownVisable);
    return frame;
  };
  for (int row = 0; row < MaxRows; ++row) {
    Row& r = Rows[row];
    r.number = new QLabel(QString::number(row + 1), this);
    QFont font = r.number->font();
    font.setPointSize(12);
    r.number->setFont(font);
    r.number->setAlignment(Qt::AlignCenter);
    QPalette palette = r.number->palette();
    palette.setColor(QPalette::WindowText, RowNumberColour(row));
    r.number->setPalette(palette);

    r.frequency = makeEdit(row, QString::number(row));
    r.frequencyUpDown = makeUpDown(row, kFreqPositionMin, kFreqPositionMax, 0);
    r.frequencyFrame = makeFrame();
    // The Q edit starts with the text of QTable[20], which matches the Q up-down's starting
    // position of 20.
    r.q = makeEdit(row, QString::fromStdString(QText(QTable[20])));
    r.qUpDown = makeUpDown(row, 0, kQPositionMax, 20);
    r.qFrame = makeFrame();
    r.gain = makeEdit(row, QStringLiteral("0.0dB"));
    r.gainUpDown = makeUpDown(row, kGainPositionMin, kGainPositionMax, 0);
    r.gainFrame = makeFrame();

    r.type = new QComboBox(this);
    r.type->setProperty("row", row);
    r.type->installEventFilter(this);
    r.bypass = new QPushButton(BypassCaption, this);
    r.bypass->setProperty("row", row);

    connect(r.frequencyUpDown, &UpDown::Clicked, this, [this, row] {
      Row& rr = Rows[row];
      // Position 0 gives 1000 Hz, and each step up multiplies by FreqStep.
      FrequencyScratch = 1000.0 * std::pow(FreqStep, rr.frequencyUpDown->Position());
      rr.frequency->setText(QString::fromStdString(FrequencyText(FrequencyScratch)));
      Touch(row);
      Change();
      // Focus goes back to the up-down only while it is visible.
      if (rr.frequencyUpDown->isVisible()) rr.frequencyUpDown->setFocus();
    });
    connect(r.gainUpDown, &UpDown::Clicked, this, [this, row] {
      Row& rr = Rows[row];
      // For example, position -115 gives -11.5 dB.
      GainScratch = rr.gainUpDown->Position() / 10.0;
      rr.gain->setText(QString::fromStdString(GainText(GainScratch)));
      Touch(row);
      Change();
      if (rr.gainUpDown->isVisible()) rr.gainUpDown->setFocus();
    });
    connect(r.qUpDown, &UpDown::Clicked, this, [this, row] {
      Row& rr = Rows[row];
      // The Q text comes straight from QTable at the new position, through ShowQ.
      ShowQ(row);
      Touch(row);
      Change();
      if (rr.qUpDown->isVisible()) rr.qUpDown->setFocus();
    });
    // activated is emitted only when the user chooses an item, so setCurrentIndex in Set
    // operations and refills does not raise Change twice.
    connect(r.type, &QComboBox::activated, this, [this, row](int) {
      Touch(row);
      Change();
    });
    connect(r.bypass, &QPushButton::clicked, this, [this, row] {
      Touch(row);
      // Touch runs first so that OnChange sees this row as NowIndex. The flag toggles between 0
      // and 1, and the button is recoloured at once even when no OnChange is set.
      BypassFlags[row] = BypassFlags[row] ? 0 : 1;
      SetBypassColour(row, BypassFlags[row] != 0);
      Change();
    });
  }
}

// Places titles and rows for the panel's current size (the construction rules).
void TMyPEQAllpass::Layout(bool atConstruction) {
  // The laid-out size is recorded so that RePaint skips work until the panel is resized.
  LaidOutWidth = width();
  LaidOutHeight = height();
  const int titleHeight = TitleVisable ? 13 : 0;
  // Five equal columns after 68 px of margins and gaps; at the starting width of 490, w = (490 -
  // 68) / 5 = 84.
  const int w = (width() - 68) / 5;
  // Row pitch: for example, height 420, TopBottomSpace 8, titles shown and 10 rows give (420 - 8 -
  // 13 - 16) / 10 = 38.
  const int r = ChannelNumber > 0 ? (height() - TopBottomSpace - titleHeight - 16) / ChannelNumber : 0;

  for (int i = 0; i < static_cast<int>(Titles.size()); ++i) {
    if (i == 0) {
      Titles[0]->setGeometry(atConstruction ? 8 : 12, TopBottomSpace, 20, r);
    } else {
      // With w = 84, title 1 starts at x 41 and is 69 px wide, above the frequency edit at x 40.
      Titles[i]->setGeometry(i * 8 + (i - 1) * w + 33, TopBottomSpace, w - 15, r);
    }
  }
  // With up-downs shown, each edit gives 20 px to its up-down, which sits just right of the edit
  // inside a 22 px frame.
  const int editWidth = UpdownVisable ? w - 20 : w;
  for (int row = 0; row < MaxRows; ++row) {
    Row& rr = Rows[row];
    const bool used = row < ChannelNumber;
    // Unused rows are moved to y 10000, below any panel, as well as being hidden below.
    const int labelTop = used ? TopBottomSpace + titleHeight + r * row + 8 : 10000;
    rr.number->setGeometry(12, labelTop, 20, kEditHeight);
    const int top = labelTop - 1;
    const int left0 = 12 + 20;
    auto placeEdit = [&](QLineEdit* edit, UpDown* upDown, QFrame* frame, int left) {
      edit->setGeometry(left, top, editWidth, kEditHeight);
      const int upDownLeft = left + editWidth;
      upDown->setGeometry(upDownLeft, top + 1, 20, kEditHeight);
      frame->setGeometry(upDownLeft - 1, top, 22, kEditHeight + 2);
    };
    // Column lefts with w = 84: frequency 40, Q 132, gain 224, type 316 and bypass 414.
    placeEdit(rr.frequency, rr.frequencyUpDown, rr.frequencyFrame, left0 + 8);
    placeEdit(rr.q, rr.qUpDown, rr.qFrame, left0 + w + 16);
    placeEdit(rr.gain, rr.gainUpDown, rr.gainFrame, left0 + 2 * w + 24);
    // The list height follows the row pitch but is kept at least 1, so a tiny panel never gives a
    // zero or negative height.
    rr.type->setGeometry(left0 + 3 * w + 32, top, w + 8, std::max(r, 1));
    rr.bypass->setGeometry(left0 + 4 * w + 46, top, w - 14, kEditHeight);

    for (QWidget* widget : {static_cast<QWidget*>(rr.number), static_cast<QWidget*>(rr.frequency),
                            static_cast<QWidget*>(rr.q), static_cast<QWidget*>(rr.gain),
                            static_cast<QWidget*>(rr.type), static_cast<QWidget*>(rr.bypass)}) {
      widget->setVisible(used);
    }
    for (QWidget* widget : {static_cast<QWidget*>(rr.frequencyUpDown), static_cast<QWidget*>(rr.qUpDown),
                            static_cast<QWidget*>(rr.gainUpDown), static_cast<QWidget*>(rr.frequencyFrame),
                            static_cast<QWidget*>(rr.qFrame), static_cast<QWidget*>(rr.gainFrame)}) {
      // Up-downs and frames show only on used rows, and only while UpdownVisable is set.
      widget->setVisible(used && UpdownVisable);
    }
  }
}

// The list is rebuilt from TypeNames, so new names appear after a language change. An index of -1
// leaves nothing selected.
void TMyPEQAllpass::FillTypeList(QComboBox* list, int selected) {
  list->clear();
  for (const QString& name : TypeNames) list->addItem(name);
  list->setCurrentIndex(selected);
}

void TMyPEQAllpass::RePaint() {
  // Returns at once unless the size differs from the last Layout.
  if (width() == LaidOutWidth && height() == LaidOutHeight) return;
  if (ChannelNumber < 1) return;
  // The plain text colour is read from row 0's frequency edit; SetNowIndex restores un-highlighted
  // rows to it.
  NormalEditColor = Rows[0].frequency->palette().color(QPalette::Text);
  Layout(false);
  // The lists are refilled; each keeps the type it holds, which is a band
  // value the windows rely on.
  for (int row = 0; row < ChannelNumber; ++row) {
    QComboBox* list = Rows[row].type;
    // A row with no type (-1) comes back on entry 0.
    FillTypeList(list, std::max(list->currentIndex(), 0));
  }
}

void TMyPEQAllpass::paintEvent(QPaintEvent* event) {
  QGroupBox::paintEvent(event);
  // Because RePaint runs after base painting, a resize is laid out on the next paint.
  RePaint();
}

// --- Properties ---------------------------------------------------------------

void TMyPEQAllpass::SetUpdownVisable(bool visible) {
  if (visible == UpdownVisable) return;
  // Only used rows change here; unused rows stay hidden.
  for (int row = 0; row < ChannelNumber; ++row) {
    for (QWidget* widget :
         {static_cast<QWidget*>(Rows[row].frequencyUpDown), static_cast<QWidget*>(Rows[row].qUpDown),
          static_cast<QWidget*>(Rows[row].gainUpDown), static_cast<QWidget*>(Rows[row].frequencyFrame),
          static_cast<QWidget*>(Rows[row].qFrame), static_cast<QWidget*>(Rows[row].gainFrame)}) {
      widget->setVisible(visible);
    }
  }
  // The flag is stored before RePaint, so any layout that follows uses the new edit width.
  UpdownVisable = visible;
  RePaint();
}

void TMyPEQAllpass::SetTitleVisable(bool visible) {
  if (visible == TitleVisable) return;
  for (QLabel* title : Titles) title->setVisible(visible);
  TitleVisable = visible;
  RePaint();
}

// Only the low eight bits are kept: 300 becomes 44. No layout happens here.
void TMyPEQAllpass::SetTopBottomSpace(int pixels) { TopBottomSpace = pixels & 0xFF; }

void TMyPEQAllpass::SetChannelNumber(int rows) {
  if (rows == ChannelNumber) return;
  // The value is clamped to 1..MaxRows, so 0 becomes 1 and 80 becomes 50. The early return
  // compares against the unclamped request, so asking for 80 twice raises Change both times.
  ChannelNumber = std::clamp(rows, 1, static_cast<int>(MaxRows));
  Change();
}

void TMyPEQAllpass::SetLabelColor(const QColor& colour) {
  if (colour == LabelColor) return;
  // Only the title labels are recoloured; row numbers keep their block colours.
  for (QLabel* title : Titles) {
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, colour);
    title->setPalette(palette);
  }
  LabelColor = colour;
  RePaint();
}

void TMyPEQAllpass::SetEditBackColor(const QColor& colour) {
  if (colour == EditBackColor) return;
  EditBackColor = colour;
  // Only used rows are recoloured.
  for (int row = 0; row < ChannelNumber; ++row) {
    SetBaseColour(Rows[row].frequency, colour);
    SetBaseColour(Rows[row].gain, colour);
    SetBaseColour(Rows[row].q, colour);
    SetBaseColour(Rows[row].type, colour);
  }
  RePaint();
}

void TMyPEQAllpass::SetBypassBackColor(const QColor& colour) {
  if (colour == BypassBackColor) return;
  BypassBackColor = colour;
  for (int row = 0; row < ChannelNumber; ++row) SetButtonColour(Rows[row].bypass, colour);
  RePaint();
}

// --- Values ---------------------------------------------------------------------

double TMyPEQAllpass::GetFreqValue(int row) const {
  // Unused or out-of-range rows read as 0, as decided by IsUsedRow.
  if (!IsUsedRow(row)) return 0;
  // The value comes from the stored position, not from the edit text, so uncommitted typing has no
  // effect on it.
  return 1000.0 * std::pow(FreqStep, Rows[row].frequencyUpDown->Position());
}

double TMyPEQAllpass::GetQValue(int row) const {
  if (!IsUsedRow(row)) return 0;
  return QTable[Rows[row].qUpDown->Position()];
}

double TMyPEQAllpass::GetGainValue(int row) const {
  if (!IsUsedRow(row)) return 0;
  // Positions are tenths of a dB: 35 gives 3.5.
  return Rows[row].gainUpDown->Position() * 0.1;
}

int TMyPEQAllpass::GetTypeValue(int row) const {
  if (!IsUsedRow(row)) return 0;
  return Rows[row].type->currentIndex();
}

bool TMyPEQAllpass::GetBypassValue(int row) const {
  if (!IsUsedRow(row)) return false;
  return BypassFlags[row] != 0;
}

int TMyPEQAllpass::GetFreqPosition(int row) const {
  return IsUsedRow(row) ? Rows[row].frequencyUpDown->Position() : 0;
}

int TMyPEQAllpass::GetQPosition(int row) const {
  return IsUsedRow(row) ? Rows[row].qUpDown->Position() : 0;
}

int TMyPEQAllpass::GetGainPosition(int row) const {
  return IsUsedRow(row) ? Rows[row].gainUpDown->Position() : 0;
}

// The Store and Show operations do not check the row; callers pass only used rows.
void TMyPEQAllpass::StoreFrequencyPosition(int row, int position) {
  Rows[row].frequencyUpDown->SetPosition(position);
}

void TMyPEQAllpass::StoreQPosition(int row, int position) { Rows[row].qUpDown->SetPosition(position); }

void TMyPEQAllpass::StoreGainPosition(int row, int position) {
  Rows[row].gainUpDown->SetPosition(position);
}

void TMyPEQAllpass::ShowFrequency(int row) {
  // The text is rebuilt from the stored position, so it shows the snapped value.
  Rows[row].frequency->setText(QString::fromStdString(FrequencyText(GetFreqValue(row))));
}

void TMyPEQAllpass::ShowQ(int row) {
  Rows[row].q->setText(QString::fromStdString(QText(GetQValue(row))));
}

void TMyPEQAllpass::ShowGainPosition(int row) {
  Rows[row].gain->setText(QString::fromStdString(GainText(GetGainValue(row))));
}


void TMyPEQAllpass::SetFreqValue(int row, double hz) {
  if (!IsUsedRow(row)) return;
  // The frequency is snapped to a position and then read back, so FrequencyScratch and the text
  // hold the snapped value rather than hz.
  StoreFrequencyPosition(row, FrequencySetterPosition(hz));
  FrequencyScratch = GetFreqValue(row);
  ShowFrequency(row);
  Change();
}

void TMyPEQAllpass::SetQValue(int row, double qIndex) {
  if (!IsUsedRow(row)) return;
  // When QSetterPosition gives no position, the stored Q stays and its text is shown again.
  if (const auto position = QSetterPosition(qIndex)) StoreQPosition(row, *position);
  ShowQ(row);
  Change();
}

void TMyPEQAllpass::SetGainValue(int row, double db) {
  if (!IsUsedRow(row)) return;
  // When no gain position is given, the stored one stays.
  if (const auto position = GainSetterPosition(db)) StoreGainPosition(row, *position);
  // The text shows the value given, as it always has; a value that is not a
  // number shows the stored one instead.
  if (std::isfinite(db)) {
    Rows[row].gain->setText(QString::fromStdString(GainText(db)));
  } else {
    ShowGainPosition(row);
  }
  Change();
}

void TMyPEQAllpass::SetTypeValue(int row, int type) {
  // Types outside 0..TypeCount-1 are ignored and raise no Change.
  if (!IsUsedRow(row) || type < 0 || type >= TypeCount) return;
  Rows[row].type->setCurrentIndex(type);
  Change();
}

void TMyPEQAllpass::SetBypassValue(int row, bool bypass) {
  if (!IsUsedRow(row)) return;
  // The button colour follows in Change, which recolours every used row only when OnChange is set.
  BypassFlags[row] = bypass ? 1 : 0;
  Change();
}

// Sets all five values with a single Change. Unlike SetGainValue, the gain goes through
// GainParamSetterPosition. A type outside the list clears the selection instead of being ignored.
void TMyPEQAllpass::SetEqParamValue(int row, double hz, double qIndex, double db, int type,
                                    bool bypass) {
  if (!IsUsedRow(row)) return;
  StoreFrequencyPosition(row, FrequencySetterPosition(hz));
  FrequencyScratch = GetFreqValue(row);
  ShowFrequency(row);
  if (const auto position = QSetterPosition(qIndex)) StoreQPosition(row, *position);
  ShowQ(row);
  if (const auto position = GainParamSetterPosition(db)) StoreGainPosition(row, *position);
  if (std::isfinite(db)) {
    Rows[row].gain->setText(QString::fromStdString(GainText(db)));
  } else {
    ShowGainPosition(row);
  }
  // A type outside the list (read from a file or the device) leaves the row
  // with no type rather than with the one it held before.
  Rows[row].type->setCurrentIndex(type >= 0 && type < TypeCount ? type : -1);
  BypassFlags[row] = bypass ? 1 : 0;
  Change();
}

// --- Selection ------------------------------------------------------------------

void TMyPEQAllpass::SetColor(int row, const QColor& colour) {
  // Only the text of the three edits changes; the list and the button keep their colours.
  if (!IsUsedRow(row)) return;
  SetTextColour(Rows[row].gain, colour);
  SetTextColour(Rows[row].q, colour);
  SetTextColour(Rows[row].frequency, colour);
}

// Highlights `row` and clears the row lit before it. If a user action already made `row` NowIndex
// through Touch, the old row is PrevIndex. For example, with row 2 lit, a click in row 5 sets
// PrevIndex to 2 and NowIndex to 5. SetNowIndex(5) then clears row 2, lights row 5 and sets
// PrevIndex to 5, so a repeated call does nothing.
void TMyPEQAllpass::SetNowIndex(int row) {
  if (row == -1) {
    // -1 only clears the highlight; NowIndex keeps its value.
    SetColor(NowIndex, NormalEditColor);
    return;
  }
  if (!IsUsedRow(row)) return;
  if (row == NowIndex) {
    if (PrevIndex == NowIndex) return;
    SetColor(PrevIndex, NormalEditColor);
    PrevIndex = NowIndex;
    SetColor(row, kHighlightColour);
    return;
  }
  SetColor(NowIndex, NormalEditColor);
  NowIndex = row;
  SetColor(row, kHighlightColour);
}

// Records the row the user acted on, before Change runs; SetNowIndex reads both indices.
void TMyPEQAllpass::Touch(int row) {
  PrevIndex = NowIndex;
  NowIndex = row;
}

// Uses the current TypeNames and BypassCaption, so these must hold the new texts first. A row with
// no type stays with none.
void TMyPEQAllpass::ChangeLanguage() {
  for (int row = 0; row < ChannelNumber; ++row) {
    QComboBox* list = Rows[row].type;
    FillTypeList(list, list->currentIndex());
    Rows[row].bypass->setText(BypassCaption);
  }
}

void TMyPEQAllpass::SetBypassColour(int row, bool bypassed) {
  // Every change recolours every row: a row whose colour stands is left
  // alone, so that a drag of one band does not restyle the others each time.
  QPushButton* button = Rows[row].bypass;
  const QColor colour = bypassed ? kBypassedColour : BypassBackColor;
  // Auto-fill off means the button was never coloured, so it is coloured even if its palette
  // already holds this colour.
  if (button->autoFillBackground() && button->palette().color(QPalette::Button) == colour) return;
  SetButtonColour(button, colour);
}

void TMyPEQAllpass::Change() {
  // Without a handler nothing happens, not even the bypass recolouring.
  if (!OnChange) return;
  for (int row = 0; row < ChannelNumber; ++row) SetBypassColour(row, BypassFlags[row] != 0);
  OnChange(this);
}

// --- Typed values ------------------------------------------------------------------

void TMyPEQAllpass::RevertEdit(QLineEdit* edit, const std::string& storedText) {
  edit->setText(QString::fromStdString(storedText));
  // Puts the stored value back and moves the cursor to the end without selecting anything.
  edit->end(false);
}

void TMyPEQAllpass::CommitFrequency(int row) {
  QLineEdit* edit = Rows[row].frequency;
  // The parser gives a table index. Subtracting kFreqIndexOfPositionZero turns it into an up-down
  // position, and the text is rebuilt from that index, so the typed text is replaced by its
  // snapped form.
  if (const auto index = ParseTypedFrequency(edit->text().toStdString())) {
    StoreFrequencyPosition(row, *index - kFreqIndexOfPositionZero);
    edit->setText(QString::fromStdString(FrequencyText(PositionToFrequency(*index))));
  } else {
    // Unparsable text is replaced by the stored frequency; Touch and Change still run.
    RevertEdit(edit, FrequencyText(GetFreqValue(row)));
  }
  Touch(row);
  Change();
}

void TMyPEQAllpass::CommitQ(int row) {
  QLineEdit* edit = Rows[row].q;
  if (const auto position = ParseTypedQ(edit->text().toStdString())) {
    StoreQPosition(row, *position);
    ShowQ(row);
  } else {
    RevertEdit(edit, QText(GetQValue(row)));
  }
  Touch(row);
  Change();
}

void TMyPEQAllpass::CommitGain(int row) {
  QLineEdit* edit = Rows[row].gain;
  if (const auto position = ParseTypedGain(edit->text().toStdString())) {
    StoreGainPosition(row, *position);
    ShowGainPosition(row);
  } else {
    RevertEdit(edit, GainText(GetGainValue(row)));
  }
  Touch(row);
  Change();
}

int TMyPEQAllpass::RowOf(QObject* control) const {
  // Edits, up-downs, lists and buttons carry a "row" property; any other object gives -1.
  const QVariant row = control->property("row");
  return row.isValid() ? row.toInt() : -1;
}

bool TMyPEQAllpass::eventFilter(QObject* watched, QEvent* event) {
  const int row = RowOf(watched);
  // Objects without a row, or with a row out of range, go straight to the base filter.
  if (row < 0 || row >= MaxRows) return QGroupBox::eventFilter(watched, event);
  Row& r = Rows[row];
  const bool isEdit = watched == r.frequency || watched == r.q || watched == r.gain;
  // This is called only for edits, so the last branch is the gain edit.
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
      if (isEdit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        commit();
      }
      break;
    }
    case QEvent::KeyPress:
      if (isEdit) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter commits, but the key event is still passed on.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) commit();
      }
      break;
    case QEvent::MouseButtonPress:
      if (isEdit) {
        // A press marks the row as touched before OnEditMouseDown runs, with coordinates local to
        // the edit.
        Touch(row);
        if (OnEditMouseDown) {
          const auto* mouse = static_cast<QMouseEvent*>(event);
          const QPoint at = mouse->position().toPoint();
          OnEditMouseDown(this, mouse->button(), mouse->modifiers(), at.x(), at.y());
        }
      }
      break;
    case QEvent::Wheel:
      // The handler may set handled to consume the wheel event, so the list does not change its
      // own selection.
      if (watched == r.type && OnPeqTypeMouseWheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        bool handled = false;
        OnPeqTypeMouseWheel(r.type, wheel->modifiers(), wheel->angleDelta().y(),
                            wheel->globalPosition().toPoint(), handled);
        if (handled) return true;
      }
      break;
    default:
      break;
  }
  return QGroupBox::eventFilter(watched, event);
}

// --- Controls -------------------------------------------------------------------

QLineEdit* TMyPEQAllpass::FrequencyEdit(int row) const {
  // These accessors check only 0..MaxRows-1, so hidden rows are returned too; any other row gives
  // null.
  return row >= 0 && row < MaxRows ? Rows[row].frequency : nullptr;
}
QLineEdit* TMyPEQAllpass::QEdit(int row) const {
  return row >= 0 && row < MaxRows ? Rows[row].q : nullptr;
}
QLineEdit* TMyPEQAllpass::GainEdit(int row) const {
  return row >= 0 && row < MaxRows ? Rows[row].gain : nullptr;
}
QComboBox* TMyPEQAllpass::TypeList(int row) const {
  return row >= 0 && row < MaxRows ? Rows[row].type : nullptr;
}
QPushButton* TMyPEQAllpass::BypassButton(int row) const {
  return row >= 0 && row < MaxRows ? Rows[row].bypass : nullptr;
}
UpDown* TMyPEQAllpass::FrequencyUpDown(int row) const {
  return row >= 0 && row < MaxRows ? Rows[row].frequencyUpDown : nullptr;
}
UpDown* TMyPEQAllpass::QUpDown(int row) const {
  return row >= 0 && row < MaxRows ? Rows[row].qUpDown : nullptr;
}
UpDown* TMyPEQAllpass::GainUpDown(int row) const {
  return row >= 0 && row < MaxRows ? Rows[row].gainUpDown : nullptr;
}

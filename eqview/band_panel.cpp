// Rows, values and setters of the EQ band panels. Typed entry is in
// band_panel_entry.cpp, the layout in band_panel_layout.cpp.
#include "eqview/band_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>
#include <cmath>

#include "device/shared_constants.h"
#include "eqview/band_value_text.h"
#include "eqview/up_down.h"

namespace {

// Button colour of a bypassed row in the styled look; unbypassed rows get BypassBackColor.
const QColor kBypassedColour(255, 128, 128);
// Text colour of the selected row's edits, set by SetNowIndex.
const QColor kHighlightColour(0, 176, 0);
// Longest text a user may type into an edit.
constexpr int kEditMaxCharacters = 7;
// Right text margin kept free in plain-look edits for the up-down.
constexpr int kUpDownWidth = 20;
// Starting Q position, an index into QTable, for every row.
constexpr int kStartQPosition = 20;
constexpr int kStartTypeEntry = 1;

// Limits what the user types, like a maximum length, without cutting the
// panel's own texts ("20.16KHz" has eight characters).
class TypedLengthLimit : public QValidator {
 public:
  using QValidator::QValidator;
  // Only the length is judged: no character is refused for what it is within seven.
  State validate(QString& input, int&) const override {
    return input.size() <= kEditMaxCharacters ? Acceptable : Invalid;
  }
};

QString ToQString(std::string_view text) {
  // One byte per character, so design texts must be Latin-1. The length is passed explicitly, so
  // the view needs no terminator.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void SetPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  // Changes one role only, keeping the widget's other palette colours.
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

void SetButtonColour(QAbstractButton* button, const QColor& colour) {
  SetPaletteColour(button, QPalette::Button, colour);
  // Background filling is turned on as well, so the Button colour fills the button.
  button->setAutoFillBackground(true);
}

}  // namespace

BandPanel::BandPanel(const BandPanelDesign& design, QWidget* parent)
    : QGroupBox(parent), design_(design), ChannelNumber(design.maxRows) {
  setTitle(QString());
  for (std::string_view name : design_.typeNames) TypeNames.push_back(ToQString(name));
  BypassCaption = ToQString(design_.bypassCaption);
  // The start values of every row.
  Values.resize(static_cast<std::size_t>(design_.maxRows));
  for (int row = 0; row < design_.maxRows; ++row) {
    RowValues& v = Values[row];
    v.q = kStartQPosition;
    v.type = kStartTypeEntry;
    // With rowNumberAsFirstFrequency the frequency text starts as the 0-based row index (row 0
    // shows "0"), while the number label shows row + 1.
    v.frequencyText = design_.rowNumberAsFirstFrequency
                          ? QString::number(row)
                          : QString::fromStdString(FrequencyText(1000.0));
    v.qText = QString::fromStdString(QText(QTable[kStartQPosition]));
    v.gainText = QString::fromStdString(GainTextOf(0.0));
  }
  // Rows are kept by reference while a handler runs: they never move.
  Rows.reserve(static_cast<std::size_t>(design_.maxRows));
  resize(design_.initialSize);
  Layout(true);
}

BandPanel::~BandPanel() = default;

double BandPanel::Arg(double value) const {
  // In single precision the value is rounded through float, so 0.1 becomes 0.100000001490116.
  return design_.singlePrecision ? static_cast<double>(static_cast<float>(value)) : value;
}

// --- Rows ---------------------------------------------------------------------

void BandPanel::EnsureRows(int count) {
  // The cap on the count keeps the reservation valid.
  count = std::min(count, design_.maxRows);
  // Rows are built in order, one at a time. Each is styled, connected and placed only after it
  // exists in Rows, since those steps index it.
  while (BuiltRows() < count) {
    const int row = BuiltRows();
    BuildRow(row);
    ApplyRowStyle(row);
    ConnectRow(row);
    PlaceRow(row);
  }
}

BandPanel::Row& BandPanel::BuiltRow(int row) const {
  // Building a row's controls changes no value the panel reports: they show
  // the row's values.
  auto* self = const_cast<BandPanel*>(this);
  // row must be below maxRows: EnsureRows stops there, and the index that follows would run past
  // Rows.
  self->EnsureRows(row + 1);
  return self->Rows[static_cast<std::size_t>(row)];
}

// The column titles, like the rows, exist once the panel is shown or they
// are asked for.
void BandPanel::EnsureTitles() {
  // Built once; later calls do nothing.
  if (!Titles.empty()) return;
  for (std::string_view text : design_.columnTitles) {
    auto* title = new QLabel(ToQString(text), this);
    title->setAlignment(Qt::AlignCenter);
    // The styled look follows TitleVisable, while the plain look always shows its titles.
    title->setVisible(Styled() ? TitleVisable : true);
    // A label colour set before the titles existed is applied now.
    if (labelColourSet_) SetPaletteColour(title, QPalette::WindowText, LabelColor);
    Titles.push_back(title);
  }
  PlaceTitles();
}

void BandPanel::BuildRow(int row) {
  // Each control is filled from Values, so a row built late shows values set while it was unbuilt.
  const RowValues& v = Values[row];
  auto makeEdit = [this, row](const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(new TypedLengthLimit(edit));
    // The shared event filter and handlers find the row through this property.
    edit->setProperty("row", row);
    edit->installEventFilter(this);
    // The plain look's up-down sits inside the edit's right end: the text
    // keeps clear of it.
    if (!Styled()) edit->setTextMargins(0, 0, kUpDownWidth, 0);
    return edit;
  };
  auto makeUpDown = [this, row](int minimum, int maximum, int position) {
    auto* upDown = new UpDown(this);
    upDown->SetRange(minimum, maximum);
    upDown->SetPosition(position);
    upDown->setProperty("row", row);
    return upDown;
  };
  auto makeFrame = [this]() -> QFrame* {
    // Only the styled look gets frames; plain rows hold nullptr.
    if (!Styled()) return nullptr;
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Inactive, QPalette::Highlight));
    frame->setPalette(palette);
    return frame;
  };

  Row r;
  r.number = new QLabel(QString::number(row + 1), this);
  r.number->setAlignment(Qt::AlignCenter);
  r.frequency = makeEdit(v.frequencyText);
  r.frequencyUpDown = makeUpDown(kFreqPositionMin, kFreqPositionMax, v.frequency);
  r.frequencyFrame = makeFrame();
  r.q = makeEdit(v.qText);
  r.qUpDown = makeUpDown(0, kQPositionMax, v.q);
  r.qFrame = makeFrame();
  r.gain = makeEdit(v.gainText);
  r.gainUpDown = makeUpDown(GainPositionMin(), GainPositionMax(), v.gain);
  r.gainFrame = makeFrame();
  r.type = new QComboBox(this);
  r.type->setProperty("row", row);
  r.type->installEventFilter(this);
  // In the styled look the bypass state shows as button colour (SetBypassColour); in the plain
  // look it is the check box state.
  if (Styled()) {
    r.bypass = new QPushButton(BypassCaption, this);
  } else {
    r.bypass = new QCheckBox(BypassCaption, this);
    r.bypass->setChecked(v.bypass);
  }
  r.bypass->setProperty("row", row);
  Rows.push_back(r);
  FillTypeList(r.type, v.type);
  // A text colour set by SetColor before the row was built is applied here.
  if (v.textColour) {
    for (QWidget* w : {static_cast<QWidget*>(r.frequency), static_cast<QWidget*>(r.q),
                       static_cast<QWidget*>(r.gain)})
      SetPaletteColour(w, QPalette::Text, *v.textColour);
    if (!Styled()) SetPaletteColour(r.bypass, QPalette::WindowText, *v.textColour);
  }
}

void BandPanel::ApplyRowStyle(int row) {
  Row& r = Rows[static_cast<std::size_t>(row)];
  // Number colours repeat by row: with four colours, row 5 takes colour 1. The list must not be
  // empty.
  const Rgb c = design_.numberColours[static_cast<std::size_t>(row) % design_.numberColours.size()];
  if (Styled()) {
    QFont font = r.number->font();
    font.setPointSize(12);
    r.number->setFont(font);
    SetPaletteColour(r.number, QPalette::WindowText, QColor(c.r, c.g, c.b));
    // Edit and bypass colours stored in Values while the row was unbuilt are applied only in the
    // styled look.
    if (const auto& back = Values[row].editBackColour) {
      for (QWidget* w : {static_cast<QWidget*>(r.frequency), static_cast<QWidget*>(r.gain),
                         static_cast<QWidget*>(r.q), static_cast<QWidget*>(r.type)})
        SetPaletteColour(w, QPalette::Base, *back);
    }
    if (const auto& button = Values[row].bypassColour) SetButtonColour(r.bypass, *button);
  } else {
    r.number->setAutoFillBackground(true);
    SetPaletteColour(r.number, QPalette::Window, QColor(c.r, c.g, c.b));
  }
}

void BandPanel::ConnectRow(int row) {
  Row& r = Rows[static_cast<std::size_t>(row)];
  connect(r.frequencyUpDown, &UpDown::Clicked, this, [this, row] {
    Row& rr = Rows[row];
    Values[row].frequency = rr.frequencyUpDown->Position();
    // Position to Hz is 1000 · FreqStep^position, so position 0 is 1 kHz. The row is touched
    // before Change, so the handler sees it as the current one.
    FrequencyScratch = Arg(1000.0 * std::pow(FreqStep, Values[row].frequency));
    ShowFrequencyText(row, FrequencyText(FrequencyScratch));
    Touch(row);
    Change();
    // Focus goes back to the up-down only while it is visible, since hidden up-downs stay hidden.
    if (rr.frequencyUpDown->isVisible()) rr.frequencyUpDown->setFocus();
  });
  connect(r.gainUpDown, &UpDown::Clicked, this, [this, row] {
    Row& rr = Rows[row];
    Values[row].gain = rr.gainUpDown->Position();
    // For example, position -7 is -3.5 dB on the half-dB grid and -0.7 dB on the tenth grid.
    GainScratch = Values[row].gain * GainStep();
    ShowGainText(row, GainTextOf(GainScratch));
    Touch(row);
    Change();
    if (rr.gainUpDown->isVisible()) rr.gainUpDown->setFocus();
  });
  connect(r.qUpDown, &UpDown::Clicked, this, [this, row] {
    Row& rr = Rows[row];
    Values[row].q = rr.qUpDown->Position();
    ShowQ(row);
    Touch(row);
    Change();
    if (rr.qUpDown->isVisible()) rr.qUpDown->setFocus();
  });
  // activated fires only on a user choice, so FillTypeList's setCurrentIndex does not reach here.
  connect(r.type, &QComboBox::activated, this, [this, row](int entry) {
    Values[row].type = entry;
    Touch(row);
    Change();
  });
  if (Styled()) {
    connect(r.bypass, &QAbstractButton::clicked, this, [this, row] {
      // The styled button holds no state, so the click flips the flag itself and the colour
      // follows.
      Touch(row);
      Values[row].bypass = !Values[row].bypass;
      SetBypassColour(row, Values[row].bypass);
      Change();
    });
  } else {
    // The check box holds the flag: a click reports the change.
    connect(r.bypass, &QAbstractButton::toggled, this, [this, row](bool checked) {
      Values[row].bypass = checked;
      Change();
    });
  }
}

void BandPanel::FillTypeList(QComboBox* list, int selected) {
  list->clear();
  for (const QString& name : TypeNames) list->addItem(name);
  // A selected index of -1 leaves the list with no entry shown.
  list->setCurrentIndex(selected);
}

void BandPanel::RePaint() {
  // Lays out again only when the size differs from the last one laid out, or when the row count is
  // at least minRows.
  if (width() == LaidOutWidth && height() == LaidOutHeight) return;
  if (ChannelNumber < design_.minRows) return;
  // Row 0's frequency text colour is remembered as the unselected colour that SetNowIndex
  // restores.
  if (!Rows.empty()) NormalEditColor = Rows[0].frequency->palette().color(QPalette::Text);
  Layout(false);
  // The lists are refilled; each keeps the type it holds, a band value that
  // a resize must not lose.
  for (int row = 0; row < UsedBuiltRows(); ++row) FillTypeList(Rows[row].type, Values[row].type);
}

void BandPanel::showEvent(QShowEvent* event) {
  // Titles and rows are built on the first show, before the group box handles it.
  EnsureTitles();
  EnsureRows(ChannelNumber);
  QGroupBox::showEvent(event);
}

void BandPanel::paintEvent(QPaintEvent* event) {
  QGroupBox::paintEvent(event);
  // Called from paint, so a resize is laid out on the next paint.
  RePaint();
}

// --- Properties ---------------------------------------------------------------

void BandPanel::SetUpdownVisable(bool visible) {
  // No-op when unchanged; only used, built rows are updated, since rows built later take the flag
  // from the layout.
  if (visible == UpdownVisable) return;
  UpdownVisable = visible;
  for (int row = 0; row < UsedBuiltRows(); ++row) ShowUpDowns(row, visible);
  RePaint();
}

void BandPanel::SetTitleVisable(bool visible) {
  if (visible == TitleVisable) return;
  for (QLabel* title : Titles) title->setVisible(visible);
  TitleVisable = visible;
  RePaint();
}

// Keeps the low 8 bits: 300 becomes 44. Nothing is laid out again here.
void BandPanel::SetTopBottomSpace(int pixels) { TopBottomSpace = pixels & 0xFF; }

void BandPanel::SetChannelNumber(int rows) {
  if (rows == ChannelNumber) return;
  // Clamped to the design's range: 9 with maxRows 7 becomes 7.
  ChannelNumber = std::clamp(rows, design_.minRows, design_.maxRows);
  // A hidden panel builds its rows when they are first used or shown.
  if (isVisible()) EnsureRows(ChannelNumber);
  // The design chooses whether a row count change notifies the handler or only lays out again.
  if (design_.afterRowCount == BandPanelDesign::AfterRowCount::Change) {
    Change();
  } else {
    RePaint();
  }
}

void BandPanel::SetLabelColor(const QColor& colour) {
  if (colour == LabelColor) return;
  for (QLabel* title : Titles) SetPaletteColour(title, QPalette::WindowText, colour);
  LabelColor = colour;
  labelColourSet_ = true;
  RePaint();
}

void BandPanel::SetEditBackColor(const QColor& colour) {
  if (colour == EditBackColor) return;
  EditBackColor = colour;
  // Stored in Values for every used row; rows built later take it in ApplyRowStyle (styled look
  // only).
  for (int row = 0; row < ChannelNumber; ++row) {
    Values[row].editBackColour = colour;
    if (!IsBuilt(row)) continue;
    for (QWidget* w : {static_cast<QWidget*>(Rows[row].frequency), static_cast<QWidget*>(Rows[row].gain),
                       static_cast<QWidget*>(Rows[row].q), static_cast<QWidget*>(Rows[row].type)})
      SetPaletteColour(w, QPalette::Base, colour);
  }
  RePaint();
}

void BandPanel::SetBypassBackColor(const QColor& colour) {
  if (colour == BypassBackColor) return;
  BypassBackColor = colour;
  // Stored in Values so that rows built later get it as well.
  for (int row = 0; row < ChannelNumber; ++row) {
    Values[row].bypassColour = colour;
    if (IsBuilt(row)) SetButtonColour(Rows[row].bypass, colour);
  }
  RePaint();
}

// --- Values ---------------------------------------------------------------------

int BandPanel::GetFreqPosition(int row) const { return IsUsedRow(row) ? Values[row].frequency : 0; }

int BandPanel::GetQPosition(int row) const { return IsUsedRow(row) ? Values[row].q : 0; }

int BandPanel::GetGainPosition(int row) const { return IsUsedRow(row) ? Values[row].gain : 0; }

double BandPanel::GetFreqValue(int row) const {
  if (!IsUsedRow(row)) return 0;
  return 1000.0 * std::pow(FreqStep, Values[row].frequency);
}

double BandPanel::GetQValue(int row) const {
  if (!IsUsedRow(row)) return 0;
  return QTable[static_cast<std::size_t>(Values[row].q)];
}

double BandPanel::GetGainValue(int row) const {
  if (!IsUsedRow(row)) return 0;
  return Values[row].gain * GainStep();
}

int BandPanel::GetTypeValue(int row) const { return IsUsedRow(row) ? Values[row].type : 0; }

bool BandPanel::GetBypassValue(int row) const { return IsUsedRow(row) && Values[row].bypass; }

// Half-dB grid or tenth-dB grid: position 30 is 15 dB or 3 dB.
double BandPanel::GainStep() const {
  return design_.gainGrid == BandPanelDesign::GainGrid::Halves ? 0.5 : 0.1;
}

int BandPanel::GainPositionMin() const {
  return design_.gainGrid == BandPanelDesign::GainGrid::Halves ? kHalfGainPositionMin
                                                               : kGainPositionMin;
}

int BandPanel::GainPositionMax() const {
  return design_.gainGrid == BandPanelDesign::GainGrid::Halves ? kHalfGainPositionMax
                                                               : kGainPositionMax;
}

std::string BandPanel::GainTextOf(double db) const {
  // OneDecimal uses the fixed format; otherwise the shortest text, in the single-precision variant
  // when the design asks for it.
  if (design_.gainText == BandPanelDesign::GainText::OneDecimal) return GainText(db);
  return design_.singlePrecision ? ShortestSingleGainText(static_cast<float>(db))
                                 : ShortestGainText(db);
}

int BandPanel::FrequencySetterPositionOf(double hz) const {
  switch (design_.frequencyRule) {
    case BandPanelDesign::FrequencyRule::ThreeDigits:
      return FrequencySetterPositionThreeDigits(hz);
    case BandPanelDesign::FrequencyRule::FifteenDigits:
      return FrequencySetterPositionFifteenDigits(hz);
    // TwoDecimals uses the default rule below.
    case BandPanelDesign::FrequencyRule::TwoDecimals:
      break;
  }
  return FrequencySetterPosition(hz);
}

void BandPanel::StoreFrequency(int row, int position) {
  // The Store functions clamp and move the up-down only when the row is built; the text is left to
  // the Show functions.
  Values[row].frequency = std::clamp(position, kFreqPositionMin, kFreqPositionMax);
  if (IsBuilt(row)) Rows[row].frequencyUpDown->SetPosition(Values[row].frequency);
}

void BandPanel::StoreQ(int row, int position) {
  Values[row].q = std::clamp(position, 0, kQPositionMax);
  if (IsBuilt(row)) Rows[row].qUpDown->SetPosition(Values[row].q);
}

void BandPanel::StoreGain(int row, int position) {
  Values[row].gain = std::clamp(position, GainPositionMin(), GainPositionMax());
  if (IsBuilt(row)) Rows[row].gainUpDown->SetPosition(Values[row].gain);
}

void BandPanel::StoreType(int row, int type) {
  // Not range-checked: -1 is accepted, which SetEqParamValue uses for no type.
  Values[row].type = type;
  if (IsBuilt(row)) Rows[row].type->setCurrentIndex(type);
}

void BandPanel::ShowFrequencyText(int row, const std::string& text) {
  Values[row].frequencyText = QString::fromStdString(text);
  if (IsBuilt(row)) Rows[row].frequency->setText(Values[row].frequencyText);
}

void BandPanel::ShowQText(int row, const std::string& text) {
  Values[row].qText = QString::fromStdString(text);
  if (IsBuilt(row)) Rows[row].q->setText(Values[row].qText);
}

void BandPanel::ShowGainText(int row, const std::string& text) {
  Values[row].gainText = QString::fromStdString(text);
  if (IsBuilt(row)) Rows[row].gain->setText(Values[row].gainText);
}

// Shows the frequency of the stored position, not the value that was given.
void BandPanel::ShowFrequency(int row) { ShowFrequencyText(row, FrequencyText(Arg(GetFreqValue(row)))); }

void BandPanel::ShowQ(int row) { ShowQText(row, QText(GetQValue(row))); }

void BandPanel::ShowGainPosition(int row) { ShowGainText(row, GainTextOf(GetGainValue(row))); }

// The text shows the value given, as it always has; a value that is not a
// number shows the stored one instead.
void BandPanel::ShowGivenGain(int row, double db) {
  if (std::isfinite(db)) {
    ShowGainText(row, GainTextOf(db));
  } else {
    ShowGainPosition(row);
  }
}

void BandPanel::StoreGainFromSetter(int row, double db, bool paramRule) {
  std::optional<int> position;
  // The half-dB grid wins whatever paramRule says. When no position is returned, the stored gain
  // stays as it was.
  if (design_.gainGrid == BandPanelDesign::GainGrid::Halves) {
    position = HalfStepGainPosition(db);
  } else if (!paramRule) {
    position = GainSetterPosition(db);
  } else if (design_.gainParamRule == BandPanelDesign::GainParamRule::Symmetric) {
    position = GainParamSetterPositionSymmetric(db);
  } else {
    position = GainParamSetterPosition(db);
  }
  if (position) StoreGain(row, *position);
}

void BandPanel::SetFreqValue(int row, double hz) {
  if (!IsUsedRow(row)) return;
  // Hz is snapped to a position and the text shows the snapped frequency, unlike gain, whose text
  // shows the given value.
  StoreFrequency(row, FrequencySetterPositionOf(Arg(hz)));
  FrequencyScratch = Arg(GetFreqValue(row));
  ShowFrequency(row);
  Change();
}

void BandPanel::SetQValue(int row, double qIndex) {
  if (!IsUsedRow(row)) return;
  // When no position fits, the stored Q stays as it was; Change is raised only if the design asks
  // for it.
  if (const auto position = QSetterPosition(Arg(qIndex))) StoreQ(row, *position);
  ShowQ(row);
  if (design_.qSetterChanges) Change();
}

void BandPanel::SetGainValue(int row, double db) {
  if (!IsUsedRow(row)) return;
  db = Arg(db);
  StoreGainFromSetter(row, db, false);
  ShowGivenGain(row, db);
  Change();
}

void BandPanel::SetTypeValue(int row, int type) {
  // An out-of-range type is ignored altogether, where SetEqParamValue stores -1 instead.
  if (!IsUsedRow(row) || type < 0 || type >= static_cast<int>(TypeNames.size())) return;
  StoreType(row, type);
  Change();
}

void BandPanel::SetBypassValue(int row, bool bypass) {
  if (!IsUsedRow(row)) return;
  // A check box that changes state reacts at once, as to a click.
  if (!Styled() && Values[row].bypass != bypass) {
    Values[row].bypass = bypass;
    if (IsBuilt(row)) {
      const QSignalBlocker quiet(Rows[row].bypass);
      Rows[row].bypass->setChecked(bypass);
    }
    Change();
  }
  Values[row].bypass = bypass;
  Change();
}

void BandPanel::SetEqParamValue(int row, double hz, double qIndex, double db, int type,
                                bool bypass) {
  if (!IsUsedRow(row)) return;
  hz = Arg(hz);
  qIndex = Arg(qIndex);
  db = Arg(db);
  // Order: frequency, gain by the parameter rule, type, bypass, Q, then one Change for the whole
  // row.
  StoreFrequency(row, FrequencySetterPositionOf(hz));
  FrequencyScratch = Arg(GetFreqValue(row));
  ShowFrequency(row);
  StoreGainFromSetter(row, db, true);
  ShowGivenGain(row, db);
  // A type outside the list (read from a file or the device) leaves the row
  // with no type rather than with the one it held before.
  StoreType(row, type >= 0 && type < static_cast<int>(TypeNames.size()) ? type : -1);
  Values[row].bypass = bypass;
  if (const auto position = QSetterPosition(qIndex)) StoreQ(row, *position);
  ShowQ(row);
  Change();
}

// --- Selection ------------------------------------------------------------------

void BandPanel::SetColor(int row, const QColor& colour) {
  // The plain look colours any of its rows; the styled one only used rows.
  if (Styled() ? !IsUsedRow(row) : (row < 0 || row >= design_.maxRows)) return;
  // The colour is stored even for an unbuilt row, which takes it when built.
  Values[row].textColour = colour;
  if (!IsBuilt(row)) return;
  Row& r = Rows[row];
  SetPaletteColour(r.gain, QPalette::Text, colour);
  SetPaletteColour(r.q, QPalette::Text, colour);
  SetPaletteColour(r.frequency, QPalette::Text, colour);
  if (!Styled()) SetPaletteColour(r.bypass, QPalette::WindowText, colour);
}

void BandPanel::SetNowIndex(int row) {
  // -1 removes the highlight from NowIndex without changing the index.
  if (row == -1) {
    SetColor(NowIndex, NormalEditColor);
    return;
  }
  if (!IsUsedRow(row)) return;
  // Reached after Touch has already moved NowIndex. With Now 0, Touch(2) sets Prev 0 and Now 2;
  // SetNowIndex(2) then clears row 0, highlights row 2 and sets Prev to 2, so a repeat does
  // nothing.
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

void BandPanel::Touch(int row) {
  // Records the row without colouring anything; SetNowIndex does the colouring later.
  PrevIndex = NowIndex;
  NowIndex = row;
}

void BandPanel::ChangeLanguage() {
  // Uses TypeNames and BypassCaption as they stand, so they are to be replaced before the call;
  // each list keeps its row's type.
  for (int row = 0; row < UsedBuiltRows(); ++row) {
    FillTypeList(Rows[row].type, Values[row].type);
    Rows[row].bypass->setText(BypassCaption);
  }
}

void BandPanel::SetBypassColour(int row, bool bypassed) {
  // Stored in Values, so a row built later shows the same colour.
  Values[row].bypassColour = bypassed ? kBypassedColour : BypassBackColor;
  if (IsBuilt(row)) SetButtonColour(Rows[row].bypass, *Values[row].bypassColour);
}

void BandPanel::Change() {
  // Without a handler nothing happens, not even the recolouring. In the styled look every used
  // row's bypass button is coloured from its flag before the handler is raised.
  if (!HasChangeHandler()) return;
  if (Styled()) {
    for (int row = 0; row < ChannelNumber; ++row) SetBypassColour(row, Values[row].bypass);
  }
  RaiseChange();
}

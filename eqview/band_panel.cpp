// Rows, values and setters of the EQ band panels. Typed entry is in
// band_panel_entry.cpp, the layout in band_panel_layout.cpp.
#include "eqview/band_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <cmath>

#include "device/shared_constants.h"
#include "eqview/band_value_text.h"
#include "eqview/up_down.h"

namespace {

const QColor kBypassedColour(255, 128, 128);
const QColor kHighlightColour(0, 176, 0);
constexpr int kEditMaxCharacters = 7;
constexpr int kUpDownWidth = 20;
constexpr int kStartQPosition = 20;
constexpr int kStartTypeEntry = 1;

// Limits what the user types, like a maximum length, without cutting the
// panel's own texts ("20.16KHz" has eight characters).
class TypedLengthLimit : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return input.size() <= kEditMaxCharacters ? Acceptable : Invalid;
  }
};

QString ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void SetPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

void SetButtonColour(QAbstractButton* button, const QColor& colour) {
  SetPaletteColour(button, QPalette::Button, colour);
  button->setAutoFillBackground(true);
}

}  // namespace

BandPanel::BandPanel(const BandPanelDesign& design, QWidget* parent)
    : QGroupBox(parent),
      design_(design),
      BypassFlags(static_cast<std::size_t>(design.maxRows), 0),
      ChannelNumber(design.maxRows) {
  setTitle(QString());
  for (std::string_view name : design_.typeNames) TypeNames.push_back(ToQString(name));
  BypassCaption = ToQString(design_.bypassCaption);
  // Rows are kept by reference while a handler runs: they never move.
  Rows.reserve(static_cast<std::size_t>(design_.maxRows));
  resize(design_.initialSize);
  BuildTitles();
  Layout(true);
}

BandPanel::~BandPanel() = default;

double BandPanel::Arg(double value) const {
  return design_.singlePrecision ? static_cast<double>(static_cast<float>(value)) : value;
}

// --- Rows ---------------------------------------------------------------------

void BandPanel::EnsureRows(int count) {
  count = std::min(count, design_.maxRows);
  while (BuiltRows() < count) {
    const int row = BuiltRows();
    BuildRow(row);
    ApplyRowStyle(row);
    ConnectRow(row);
    PlaceRow(row);
  }
}

BandPanel::Row& BandPanel::BuiltRow(int row) const {
  // Building a row changes no value the panel reports: an unbuilt row
  // already reads as the start values its controls get.
  auto* self = const_cast<BandPanel*>(this);
  self->EnsureRows(row + 1);
  return self->Rows[static_cast<std::size_t>(row)];
}

void BandPanel::BuildTitles() {
  for (std::string_view text : design_.columnTitles) {
    auto* title = new QLabel(ToQString(text), this);
    title->setAlignment(Qt::AlignCenter);
    title->setVisible(Styled() ? TitleVisable : true);
    Titles.push_back(title);
  }
}

void BandPanel::BuildRow(int row) {
  auto makeEdit = [this, row](const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(new TypedLengthLimit(edit));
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
    if (!Styled()) return nullptr;
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Inactive, QPalette::Highlight));
    frame->setPalette(palette);
    return frame;
  };
  const bool halves = design_.gainGrid == BandPanelDesign::GainGrid::Halves;

  Row r;
  r.number = new QLabel(QString::number(row + 1), this);
  r.number->setAlignment(Qt::AlignCenter);
  r.frequency = makeEdit(design_.rowNumberAsFirstFrequency
                             ? QString::number(row)
                             : QString::fromStdString(FrequencyText(1000.0)));
  r.frequencyUpDown = makeUpDown(kFreqPositionMin, kFreqPositionMax, 0);
  r.frequencyFrame = makeFrame();
  r.q = makeEdit(QString::fromStdString(QText(QTable[kStartQPosition])));
  r.qUpDown = makeUpDown(0, kQPositionMax, kStartQPosition);
  r.qFrame = makeFrame();
  r.gain = makeEdit(QString::fromStdString(GainTextOf(0.0)));
  r.gainUpDown = halves ? makeUpDown(kHalfGainPositionMin, kHalfGainPositionMax, 0)
                        : makeUpDown(kGainPositionMin, kGainPositionMax, 0);
  r.gainFrame = makeFrame();
  r.type = new QComboBox(this);
  r.type->setProperty("row", row);
  r.type->installEventFilter(this);
  if (Styled()) {
    r.bypass = new QPushButton(BypassCaption, this);
  } else {
    r.bypass = new QCheckBox(BypassCaption, this);
  }
  r.bypass->setProperty("row", row);
  Rows.push_back(r);
  FillTypeList(r.type, kStartTypeEntry);
}

void BandPanel::ApplyRowStyle(int row) {
  Row& r = Rows[static_cast<std::size_t>(row)];
  const Rgb c = design_.numberColours[static_cast<std::size_t>(row) % design_.numberColours.size()];
  if (Styled()) {
    QFont font = r.number->font();
    font.setPointSize(12);
    r.number->setFont(font);
    SetPaletteColour(r.number, QPalette::WindowText, QColor(c.r, c.g, c.b));
    if (editBackColourApplied_ && IsUsedRow(row)) {
      for (QWidget* w : {static_cast<QWidget*>(r.frequency), static_cast<QWidget*>(r.gain),
                         static_cast<QWidget*>(r.q), static_cast<QWidget*>(r.type)})
        SetPaletteColour(w, QPalette::Base, EditBackColor);
    }
    if (bypassColourApplied_ && IsUsedRow(row)) SetBypassColour(row, BypassFlags[row] != 0);
  } else {
    r.number->setAutoFillBackground(true);
    SetPaletteColour(r.number, QPalette::Window, QColor(c.r, c.g, c.b));
  }
}

void BandPanel::ConnectRow(int row) {
  Row& r = Rows[static_cast<std::size_t>(row)];
  connect(r.frequencyUpDown, &UpDown::Clicked, this, [this, row] {
    Row& rr = Rows[row];
    FrequencyScratch = Arg(1000.0 * std::pow(FreqStep, rr.frequencyUpDown->Position()));
    rr.frequency->setText(QString::fromStdString(FrequencyText(FrequencyScratch)));
    Touch(row);
    Change();
    if (rr.frequencyUpDown->isVisible()) rr.frequencyUpDown->setFocus();
  });
  connect(r.gainUpDown, &UpDown::Clicked, this, [this, row] {
    Row& rr = Rows[row];
    GainScratch = rr.gainUpDown->Position() * GainStep();
    rr.gain->setText(QString::fromStdString(GainTextOf(GainScratch)));
    Touch(row);
    Change();
    if (rr.gainUpDown->isVisible()) rr.gainUpDown->setFocus();
  });
  connect(r.qUpDown, &UpDown::Clicked, this, [this, row] {
    Row& rr = Rows[row];
    ShowQ(row);
    Touch(row);
    Change();
    if (rr.qUpDown->isVisible()) rr.qUpDown->setFocus();
  });
  connect(r.type, &QComboBox::activated, this, [this, row](int) {
    Touch(row);
    Change();
  });
  if (Styled()) {
    connect(r.bypass, &QAbstractButton::clicked, this, [this, row] {
      Touch(row);
      BypassFlags[row] = BypassFlags[row] ? 0 : 1;
      SetBypassColour(row, BypassFlags[row] != 0);
      Change();
    });
  } else {
    // The check box holds the flag: a click, or a setter that changes it,
    // reports the change.
    connect(r.bypass, &QAbstractButton::toggled, this, [this, row](bool checked) {
      BypassFlags[row] = checked ? 1 : 0;
      Change();
    });
  }
}

void BandPanel::FillTypeList(QComboBox* list, int selected) {
  list->clear();
  for (const QString& name : TypeNames) list->addItem(name);
  list->setCurrentIndex(selected);
}

void BandPanel::RePaint() {
  if (width() == LaidOutWidth && height() == LaidOutHeight) return;
  if (ChannelNumber < design_.minRows) return;
  if (!Rows.empty()) NormalEditColor = Rows[0].frequency->palette().color(QPalette::Text);
  Layout(false);
  // The lists are refilled; each keeps the type it holds, a band value that
  // a resize must not lose.
  for (int row = 0; row < UsedBuiltRows(); ++row) {
    QComboBox* list = Rows[row].type;
    FillTypeList(list, std::max(list->currentIndex(), 0));
  }
}

void BandPanel::showEvent(QShowEvent* event) {
  EnsureRows(ChannelNumber);
  QGroupBox::showEvent(event);
}

void BandPanel::paintEvent(QPaintEvent* event) {
  QGroupBox::paintEvent(event);
  RePaint();
}

// --- Properties ---------------------------------------------------------------

void BandPanel::SetUpdownVisable(bool visible) {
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

void BandPanel::SetTopBottomSpace(int pixels) { TopBottomSpace = pixels & 0xFF; }

void BandPanel::SetChannelNumber(int rows) {
  if (rows == ChannelNumber) return;
  ChannelNumber = std::clamp(rows, design_.minRows, design_.maxRows);
  // A hidden panel builds its rows when they are first used or shown.
  if (isVisible()) EnsureRows(ChannelNumber);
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
  RePaint();
}

void BandPanel::SetEditBackColor(const QColor& colour) {
  if (colour == EditBackColor) return;
  EditBackColor = colour;
  editBackColourApplied_ = true;
  for (int row = 0; row < UsedBuiltRows(); ++row) {
    for (QWidget* w : {static_cast<QWidget*>(Rows[row].frequency), static_cast<QWidget*>(Rows[row].gain),
                       static_cast<QWidget*>(Rows[row].q), static_cast<QWidget*>(Rows[row].type)})
      SetPaletteColour(w, QPalette::Base, colour);
  }
  RePaint();
}

void BandPanel::SetBypassBackColor(const QColor& colour) {
  if (colour == BypassBackColor) return;
  BypassBackColor = colour;
  bypassColourApplied_ = true;
  for (int row = 0; row < UsedBuiltRows(); ++row) SetButtonColour(Rows[row].bypass, colour);
  RePaint();
}

// --- Values ---------------------------------------------------------------------

int BandPanel::GetFreqPosition(int row) const {
  if (!IsUsedRow(row) || row >= BuiltRows()) return 0;
  return Rows[row].frequencyUpDown->Position();
}

int BandPanel::GetQPosition(int row) const {
  if (!IsUsedRow(row)) return 0;
  return row < BuiltRows() ? Rows[row].qUpDown->Position() : kStartQPosition;
}

int BandPanel::GetGainPosition(int row) const {
  if (!IsUsedRow(row) || row >= BuiltRows()) return 0;
  return Rows[row].gainUpDown->Position();
}

double BandPanel::GetFreqValue(int row) const {
  if (!IsUsedRow(row)) return 0;
  return 1000.0 * std::pow(FreqStep, GetFreqPosition(row));
}

double BandPanel::GetQValue(int row) const {
  if (!IsUsedRow(row)) return 0;
  return QTable[static_cast<std::size_t>(GetQPosition(row))];
}

double BandPanel::GetGainValue(int row) const {
  if (!IsUsedRow(row)) return 0;
  return GetGainPosition(row) * GainStep();
}

int BandPanel::GetTypeValue(int row) const {
  if (!IsUsedRow(row)) return 0;
  return row < BuiltRows() ? Rows[row].type->currentIndex() : kStartTypeEntry;
}

bool BandPanel::GetBypassValue(int row) const {
  if (!IsUsedRow(row)) return false;
  return BypassFlags[row] != 0;
}

double BandPanel::GainStep() const {
  return design_.gainGrid == BandPanelDesign::GainGrid::Halves ? 0.5 : 0.1;
}

std::string BandPanel::GainTextOf(double db) const {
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
    case BandPanelDesign::FrequencyRule::TwoDecimals:
      break;
  }
  return FrequencySetterPosition(hz);
}

void BandPanel::ShowFrequency(int row) {
  Rows[row].frequency->setText(QString::fromStdString(FrequencyText(Arg(GetFreqValue(row)))));
}

void BandPanel::ShowQ(int row) {
  Rows[row].q->setText(QString::fromStdString(QText(GetQValue(row))));
}

void BandPanel::ShowGainPosition(int row) {
  Rows[row].gain->setText(QString::fromStdString(GainTextOf(GetGainValue(row))));
}

// The text shows the value given, as it always has; a value that is not a
// number shows the stored one instead.
void BandPanel::ShowGivenGain(int row, double db) {
  if (std::isfinite(db)) {
    Rows[row].gain->setText(QString::fromStdString(GainTextOf(db)));
  } else {
    ShowGainPosition(row);
  }
}

void BandPanel::StoreGainFromSetter(int row, double db, bool paramRule) {
  std::optional<int> position;
  if (design_.gainGrid == BandPanelDesign::GainGrid::Halves) {
    position = HalfStepGainPosition(db);
  } else if (!paramRule) {
    position = GainSetterPosition(db);
  } else if (design_.gainParamRule == BandPanelDesign::GainParamRule::Symmetric) {
    position = GainParamSetterPositionSymmetric(db);
  } else {
    position = GainParamSetterPosition(db);
  }
  if (position) Rows[row].gainUpDown->SetPosition(*position);
}

void BandPanel::SetFreqValue(int row, double hz) {
  if (!IsUsedRow(row)) return;
  Row& r = BuiltRow(row);
  r.frequencyUpDown->SetPosition(FrequencySetterPositionOf(Arg(hz)));
  FrequencyScratch = Arg(GetFreqValue(row));
  ShowFrequency(row);
  Change();
}

void BandPanel::SetQValue(int row, double qIndex) {
  if (!IsUsedRow(row)) return;
  Row& r = BuiltRow(row);
  if (const auto position = QSetterPosition(Arg(qIndex))) r.qUpDown->SetPosition(*position);
  ShowQ(row);
  if (design_.qSetterChanges) Change();
}

void BandPanel::SetGainValue(int row, double db) {
  if (!IsUsedRow(row)) return;
  BuiltRow(row);
  db = Arg(db);
  StoreGainFromSetter(row, db, false);
  ShowGivenGain(row, db);
  Change();
}

void BandPanel::SetTypeValue(int row, int type) {
  if (!IsUsedRow(row) || type < 0 || type >= static_cast<int>(TypeNames.size())) return;
  BuiltRow(row).type->setCurrentIndex(type);
  Change();
}

void BandPanel::SetBypassValue(int row, bool bypass) {
  if (!IsUsedRow(row)) return;
  Row& r = BuiltRow(row);
  // A check box that changes state reports it at once, like a click.
  if (!Styled() && r.bypass->isChecked() != bypass) r.bypass->setChecked(bypass);
  BypassFlags[row] = bypass ? 1 : 0;
  Change();
}

void BandPanel::SetEqParamValue(int row, double hz, double qIndex, double db, int type,
                                bool bypass) {
  if (!IsUsedRow(row)) return;
  Row& r = BuiltRow(row);
  hz = Arg(hz);
  qIndex = Arg(qIndex);
  db = Arg(db);
  r.frequencyUpDown->SetPosition(FrequencySetterPositionOf(hz));
  FrequencyScratch = Arg(GetFreqValue(row));
  ShowFrequency(row);
  StoreGainFromSetter(row, db, true);
  ShowGivenGain(row, db);
  if (type >= 0 && type < static_cast<int>(TypeNames.size())) r.type->setCurrentIndex(type);
  BypassFlags[row] = bypass ? 1 : 0;
  if (const auto position = QSetterPosition(qIndex)) r.qUpDown->SetPosition(*position);
  ShowQ(row);
  Change();
}

// --- Selection ------------------------------------------------------------------

void BandPanel::SetColor(int row, const QColor& colour) {
  // The plain look colours any of its rows; the styled one only used rows.
  if (Styled() ? !IsUsedRow(row) : (row < 0 || row >= design_.maxRows)) return;
  Row& r = BuiltRow(row);
  SetPaletteColour(r.gain, QPalette::Text, colour);
  SetPaletteColour(r.q, QPalette::Text, colour);
  SetPaletteColour(r.frequency, QPalette::Text, colour);
  if (!Styled()) SetPaletteColour(r.bypass, QPalette::WindowText, colour);
}

void BandPanel::SetNowIndex(int row) {
  if (row == -1) {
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

void BandPanel::Touch(int row) {
  PrevIndex = NowIndex;
  NowIndex = row;
}

void BandPanel::ChangeLanguage() {
  for (int row = 0; row < UsedBuiltRows(); ++row) {
    QComboBox* list = Rows[row].type;
    FillTypeList(list, list->currentIndex());
    Rows[row].bypass->setText(BypassCaption);
  }
}

void BandPanel::SetBypassColour(int row, bool bypassed) {
  SetButtonColour(Rows[row].bypass, bypassed ? kBypassedColour : BypassBackColor);
}

void BandPanel::Change() {
  if (!HasChangeHandler()) return;
  if (Styled()) {
    bypassColourApplied_ = true;
    for (int row = 0; row < UsedBuiltRows(); ++row) SetBypassColour(row, BypassFlags[row] != 0);
  }
  RaiseChange();
}

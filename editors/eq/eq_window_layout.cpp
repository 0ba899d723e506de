// The EQ window's controls and where they sit: a fixed 759 x 520 layout with
// the response plot at the left, the selected band's controls at the right
// and the two crossover filters under the plot.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "controls/bitmap_button.h"
#include "controls/entry_edit.h"
#include "device/channel_index.h"
#include "device/shared_constants.h"
#include "editors/eq/eq_window.h"
#include "eqview/eq_plot_form.h"
#include "eqview/lmy_fft_draw_phase.h"
#include "eqview/my_peq_allpass.h"
#include "eqview/up_down.h"

namespace {

constexpr int kClientWidth = 759;
constexpr int kLabelPixels = 13;
constexpr int kWindowFontPixels = 11;
constexpr int kEditHeight = 21;
constexpr int kListHeight = 22;
// Each step button's range is set to minus and plus this value.
constexpr int kStepRange = 1000;
const QColor kLabelColour(255, 255, 255);
// The colour of the checked Mag/Phase view; kOtherView is the colour of the unchecked one.
const QColor kSelectedView(255, 255, 0);
const QColor kOtherView(192, 192, 192);

// The few places in which the input windows' form differs from the
// outputs': a pixel shorter, and the selected band's value column a pixel
// further left.
struct FormPlaces {
  int clientHeight;
  int focusTop;
  int valueLeft;  // the band's value edits and its bypass button
  int typeLeft;   // the band's type list
  int stepLeft;   // the band's step buttons
};
constexpr FormPlaces kOutputForm{520, 265, 655, 638, 698};
constexpr FormPlaces kInputForm{519, 264, 654, 637, 697};

// Input channels get the input form; every other channel gets the output form.
const FormPlaces& PlacesOf(int channel) {
  return IsInputChannel(channel) ? kInputForm : kOutputForm;
}

// Sets both WindowText and Text, so that labels and the text of edits and buttons take the colour.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}

}  // namespace

void EqWindow::BuildLayout() {
  // The height depends on the channel, so ChannelIndex must already be valid here.
  setFixedSize(kClientWidth, PlacesOf(ChannelIndex()).clientHeight);
  // A narrow face, so that "20.16K" and "BW -48dB" fit their small fields
  // in either language.
  QFont font = this->font();
  font.setPixelSize(kWindowFontPixels);
  font.setStretch(QFont::Condensed);
  setFont(font);

  // Under the plot: the keyboard target for stepping the selected band. The
  // plot covers it, so it is never seen, yet it takes the focus and the keys.
  edFocus = new QLineEdit("19.7Hz", this);
  edFocus->setObjectName("edFocus");
  edFocus->setAlignment(Qt::AlignCenter);
  edFocus->setGeometry(345, PlacesOf(ChannelIndex()).focusTop, 58, 24);
  edFocus->setReadOnly(true);
  edFocus->installEventFilter(this);

  lbHeadProcessor = new QLabel("Digital audio processor", this);
  lbHeadProcessor->setObjectName("lbHeadProcessor");
  QFont head("Times New Roman");
  head.setPixelSize(16);
  head.setBold(true);
  lbHeadProcessor->setFont(head);
  SetTextColour(lbHeadProcessor, QColor(52, 44, 42));
  lbHeadProcessor->move(60, 18);
  lbHeadProcessor->adjustSize();

  lbFftParamIn = new QLabel(this);
  lbFftParamIn->setObjectName("lbFftParamIn");
  QFont help("Times New Roman");
  help.setPixelSize(13);
  lbFftParamIn->setFont(help);
  SetTextColour(lbFftParamIn, QColor(180, 180, 180));
  lbFftParamIn->setGeometry(320, 22, 246, 15);

  // Both buttons are created without text.
  vrbEqBypass = new BitmapButton(QString(), this);
  vrbEqBypass->setObjectName("vrbEqBypass");
  vrbEqBypass->setGeometry(572, 58, 65, 25);
  vrbEqReset = new BitmapButton(QString(), this);
  vrbEqReset->setObjectName("vrbEqReset");
  vrbEqReset->setGeometry(649, 58, 65, 25);
  connect(vrbEqBypass, &BitmapButton::clicked, this, [this] { vrbEqBypassClick(); });
  connect(vrbEqReset, &BitmapButton::clicked, this, [this] { vrbEqResetClick(); });

  // The band controls use bandCount, so it must be set before this call.
  BuildPlotGroup();
  BuildBandControls();
  // The high-pass side sits at x 108 with its title at 158, and the low-pass side at 368 with its
  // title at 409.
  BuildCrossoverControls(low, 108, 158, 84);
  BuildCrossoverControls(up, 368, 409, 82);

  // QueueBandCurve and StoreAndQueueCrossover start these timers, so they need BuildLayout to have
  // run first. A single shot at 1 ms turns a burst of changes into one redraw.
  tmMouseEqCurve = new QTimer(this);
  tmMouseEqCurve->setObjectName("tmMouseEqCurve");
  tmMouseEqCurve->setSingleShot(true);
  tmMouseEqCurve->setInterval(1);
  connect(tmMouseEqCurve, &QTimer::timeout, this, [this] { tmMouseEqCurveTimer(); });
  tmHpLpCurve = new QTimer(this);
  tmHpLpCurve->setObjectName("tmHpLpCurve");
  tmHpLpCurve->setSingleShot(true);
  tmHpLpCurve->setInterval(1);
  connect(tmHpLpCurve, &QTimer::timeout, this, [this] { tmHpLpCurveTimer(); });
}

void EqWindow::BuildPlotGroup() {
  rzgFft = new QFrame(this);
  rzgFft->setObjectName("rzgFft");
  // The plot and its controls are children of this black frame, so their positions are relative to
  // it.
  rzgFft->setGeometry(23, 103, 600, 323);
  rzgFft->setAutoFillBackground(true);
  QPalette black = rzgFft->palette();
  black.setColor(QPalette::Window, Qt::black);
  rzgFft->setPalette(black);

  fftDraw = new LMyFFTDrawPhase(rzgFft);
  fftDraw->setObjectName("fftDraw");
  ApplyEqPlotForm(*fftDraw);
  // Without mouse tracking the plot would get pointer moves only while a button is held.
  fftDraw->setMouseTracking(true);  // the hover cursor
  fftDraw->installEventFilter(this);

  vrbEqShowAll = new BitmapButton("Show PEQ Parameter", rzgFft);
  vrbEqShowAll->setObjectName("vrbEqShowAll");
  // The button toggles and keeps its down colour while it is on.
  vrbEqShowAll->setToggle(true);
  vrbEqShowAll->setStayDownColor(QColor(128, 128, 0));
  // Above the plot, not over it: a repaint of the plot, at every pointer
  // move, then repaints nothing else.
  vrbEqShowAll->setGeometry(400, 3, 118, 16);
  connect(vrbEqShowAll, &BitmapButton::clicked, this, [this] { vrbEqShowAllClick(); });

  rbShowGain = new QRadioButton("Mag", rzgFft);
  rbShowGain->setObjectName("rbShowGain");
  rbShowPhase = new QRadioButton("Phase", rzgFft);
  rbShowPhase->setObjectName("rbShowPhase");
  for (QRadioButton* view : {rbShowGain, rbShowPhase}) {
    QFont bold = view->font();
    bold.setBold(true);
    view->setFont(bold);
  }
  rbShowGain->setGeometry(44, 1, 90, 18);
  rbShowPhase->setGeometry(148, 1, 90, 18);
  // Mag starts checked, coloured as selected, and Phase starts grey.
  rbShowGain->setChecked(true);
  SetTextColour(rbShowGain, kSelectedView);
  SetTextColour(rbShowPhase, kOtherView);
  connect(rbShowGain, &QRadioButton::clicked, this, [this] { ShowView(0); });
  connect(rbShowPhase, &QRadioButton::clicked, this, [this] { ShowView(1); });
}

void EqWindow::BuildBandControls() {
  const FormPlaces& at = PlacesOf(ChannelIndex());
  lbPeqBand = MakeLabel("PEQ Band", 630, 124);
  cbPeqBand = MakeList("cbPeqBand", 690, 120, 45);
  // Items read " 1", " 2" and so on, and their position is the 0-based band.
  for (int band = 0; band < bandCount; ++band) cbPeqBand->addItem(" " + QString::number(band + 1));
  cbPeqBand->setCurrentIndex(0);
  connect(cbPeqBand, &QComboBox::activated, this, [this] { cbPeqBandChange(); });

  lbPeqFrequency = MakeLabel("Frequency", 655, 154);
  // The sample text is the widest frequency the edit shows, which sizes and checks the narrow
  // field.
  edPeqFrequency = MakeEdit("edPeqFrequency", "20.16K", at.valueLeft, 176, 42, kEditHeight,
                            &EqWindow::CommitBandFrequency);
  udPeqFrequency = MakeUpDown("udPeqFrequency", at.stepLeft, 177);
  MakeLabel("Hz", 718, 177)->setObjectName("lbPeqFrequencyHz");

  lbPeqGain = MakeLabel("Gain", 645, 220);
  edPeqGain = MakeEdit("edPeqGain", "+0.0", at.valueLeft, 242, 42, kEditHeight,
                       &EqWindow::CommitBandGain);
  udPeqGain = MakeUpDown("udPeqGain", at.stepLeft, 243);
  MakeLabel("dB", 718, 243)->setObjectName("lbPeqGaindB");

  lbPeqQ = MakeLabel(" Q ", 645, 279);
  edPeqQ = MakeEdit("edPeqQ", "0.4", at.valueLeft, 301, 42, kEditHeight, &EqWindow::CommitBandQ);
  udPeqQ = MakeUpDown("udPeqQ", at.stepLeft, 302);

  lbPeqType = MakeLabel("Type", 650, 342);
  cbPeqType = MakeList("cbPeqType", at.typeLeft, 364, 95);
  // The list position is the type code that cbPeqTypeChange passes to the store, so the order of
  // these names must match the band types. The spaces pad the names in the list.
  for (std::string_view name : {"  Peak      ", "Low Shelf ", "High Shelf", " Low Pass   ",
                                " High Pass  ", "Allpass 1 ", "Allpass 2 "})
    cbPeqType->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  cbPeqType->setCurrentIndex(0);
  connect(cbPeqType, &QComboBox::activated, this, [this] { cbPeqTypeChange(); });

  rzbBypass = new BitmapButton("Bypass", this);
  rzbBypass->setObjectName("rzbBypass");
  rzbBypass->setToggle(true);
  rzbBypass->setStayDownColor(QColor(255, 128, 128));
  rzbBypass->setGeometry(at.valueLeft, 409, 62, 25);
  connect(rzbBypass, &BitmapButton::clicked, this, [this] { rzbBypassClick(); });

  // The band store: hidden, one row per band.
  peqPeq = new TMyPEQAllpass(this);
  peqPeq->setObjectName("peqPeq");
  peqPeq->setGeometry(180, 139, 420, 173);
  peqPeq->hide();
  peqPeq->SetChannelNumber(bandCount);
  peqPeq->SetUpdownVisable(false);
  peqPeq->SetEditBackColor(Qt::white);
  peqPeq->SetBypassBackColor(QColor(192, 192, 192));
  // Each change to the store is routed through peqPeqChange, which is where the band handlers'
  // setter calls are stored.
  peqPeq->OnChange = [this](TMyPEQAllpass* sender) { peqPeqChange(sender); };
}

void EqWindow::BuildCrossoverControls(XoverSide& s, int left, int titleLeft, int titleWidth) {
  const bool high = s.side == CrossoverSide::HighPass;
  // The high-pass side uses the "Low" prefix and the low-pass side uses "Up", so the edit is named
  // edLowFrequency or edUpFrequency.
  const QString prefix = high ? "Low" : "Up";
  s.title = MakeLabel(high ? "HighPass Filter" : "LowPass Filter", titleLeft, 429);
  s.title->setMinimumWidth(titleWidth);
  s.frequencyLabel = MakeLabel("Frequency", left + (high ? 2 : 0), 449);
  s.frequency = MakeEdit("ed" + prefix + "Frequency", high ? "19.6" : "20.16K", left, 469, 42,
                         kEditHeight,
                         high ? &EqWindow::CommitHighPassFrequency : &EqWindow::CommitLowPassFrequency);
  s.upDown = MakeUpDown("ud" + prefix + "Frequency", left + 43, 470);
  s.hzLabel = MakeLabel("Hz", left + 65, 472);
  s.typeLabel = MakeLabel("Type", left + 107, 449);
  s.type = MakeList("cb" + prefix + "Type", left + 99, 469, 80);
  FillCrossoverList(s.type);
  // The side is copied out so the lambda captures a value, not the XoverSide reference.
  const CrossoverSide side = s.side;
  connect(s.type, &QComboBox::activated, this, [this, side] { CrossoverTypeChange(side); });
}

// A list position equals its CrossoverType value, which is the rule ListPosition relies on.
void EqWindow::FillCrossoverList(QComboBox* list) {
  for (std::string_view name : CrossoverTypeNames)
    list->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  list->setCurrentIndex(0);
}

QLabel* EqWindow::MakeLabel(const QString& text, int left, int top) {
  auto* label = new QLabel(text, this);
  QFont font = label->font();
  font.setPixelSize(kLabelPixels);
  label->setFont(font);
  SetTextColour(label, kLabelColour);
  label->move(left, top);
  // adjustSize fits the label to its text at the new font size.
  label->adjustSize();
  return label;
}

// Builds an EntryEdit whose commit request calls the given member, for example CommitBandGain, and
// returns it as a QLineEdit.
QLineEdit* EqWindow::MakeEdit(const QString& name, const QString& text, int left, int top,
                              int width, int height, void (EqWindow::*commit)()) {
  auto* edit = new EntryEdit(this);
  edit->setText(text);
  edit->setObjectName(name);
  edit->setAlignment(Qt::AlignCenter);
  edit->setTextMargins(0, 0, 0, 0);
  edit->setGeometry(left, top, width, height);
  connect(edit, &EntryEdit::commitRequested, this, commit);
  return edit;
}

UpDown* EqWindow::MakeUpDown(const QString& name, int left, int top) {
  auto* upDown = new UpDown(this);
  upDown->setObjectName(name);
  upDown->SetRange(-kStepRange, kStepRange);
  // The step buttons are 16 pixels wide and as tall as an edit.
  upDown->setGeometry(left, top, 16, kEditHeight);
  return upDown;
}

QComboBox* EqWindow::MakeList(const QString& name, int left, int top, int width) {
  auto* list = new QComboBox(this);
  list->setObjectName(name);
  list->setGeometry(left, top, width, kListHeight);
  // The window's event filter handles these lists.
  list->installEventFilter(this);  // the wheel never changes these lists
  return list;
}

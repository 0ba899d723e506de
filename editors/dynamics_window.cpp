/*
 * Lays out and runs the window shared by the gate and compressor editors. The constructor only
 * fixes the size and seeds the threshold data. BuildControls makes the plot, the threshold strip
 * with its slider, edit and level bar, and one set of controls for each entry queued by AddEntry,
 * then applies any curve or level kept before. Typed texts go through the dynamics_text readers
 * and land on a track bar, whose change handler stores the field; StepEntry stores by itself while
 * busy_ holds those handlers off. Before the build, the Position, Text and Load methods work on
 * the plain fields instead.
 */
#include "editors/dynamics_window.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "controls/entry_edit.h"
#include "controls/level_bar.h"
#include "controls/level_meter_scale.h"
#include "controls/track_bar.h"
#include "controls/xy_plot.h"
#include "editors/dynamics_text.h"
#include "editors/transfer_curves.h"
#include "eqview/up_down.h"

namespace {

// The window's frame: a header strip with the product line, the plot on
// the left, the entries and the threshold strip on the right.
constexpr QSize kClientSize(624, 445);
constexpr int kHeaderHeight = 72;
constexpr QRect kPlotRect(45, 106, 360, 305);
constexpr QRect kColumnRect(411, 130, 200, 264);
constexpr QRect kStripRect(100, 5, 89, 256);  // inside the column
// Half decibels: -180 is the -90 dB the threshold reader clamps to, and LoadThreshold adds it to a
// loaded code so that code 0 means -90 dB.
constexpr int kThresholdMinimum = -180;

const QColor kStripColour(0x19, 0x21, 0x24);
const QColor kStripTextColour(0x98, 0x9A, 0x9E);
const QColor kCurveColour(0x00, 0x6D, 0x88);
const QColor kMarkerColour(0x00, 0x8C, 0xAF);
const QColor kGridColour(0x69, 0x69, 0x69);

QFont PixelFont(const char* family, int pixels, bool bold = false) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QLabel* WhiteLabel(const QString& text, QWidget* parent, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  return label;
}

// The dark strip behind the threshold slider and the meter, with a scale
// beside the slider every 10 dB (labelled every 30 dB and at 0 dB).
class ThresholdStripView : public QWidget {
 public:
  ThresholdStripView(QWidget* parent) : QWidget(parent) {}
  TrackBar* slider = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kStripColour);
    painter.setPen(QColor(0x0C, 0x10, 0x12));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!slider) return;
    QFont font = PixelFont("Tahoma", 9);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Ticks run up from -90 dB in 10 dB steps while twice the value stays within the slider's
    // maximum. With a maximum of 40 the last tick is +20 dB, labelled because it is the top.
    for (int db = -90; db * 2 <= slider->maximum(); db += 10) {
      // pixelOfPosition is relative to the slider, so the slider's y is added to place the tick in
      // strip coordinates.
      const int y = slider->y() + slider->pixelOfPosition(db * 2);
      const bool labelled = db % 30 == 0 || db == 0 || db * 2 == slider->maximum();
      painter.setPen(kStripTextColour);
      painter.drawLine(slider->x() - (labelled ? 6 : 3), y, slider->x() - 1, y);
      if (labelled) {
        const QString text = QString::number(db);
        // Each label ends 8 pixels left of the slider, whatever its width, and is lowered by half
        // its ascent so it centres on its tick.
        painter.drawText(slider->x() - 8 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2 - 1,
                         text);
      }
    }
  }
};

}  // namespace

DynamicsWindow::DynamicsWindow(MainWindowServices& services, int channel, const QString& prefix,
                               int thresholdMaximum, QWidget* parent)
    : EditorWindow(services, channel, parent),
      prefix_(prefix),
      thresholdMaximum_(thresholdMaximum),
      thresholdPosition_(kThresholdMinimum),
      thresholdText_(ThresholdText(kThresholdMinimum)) {
  setFixedSize(kClientSize);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
}

DynamicsWindow::~DynamicsWindow() = default;

void DynamicsWindow::BuildControls() {
  auto* head = new QLabel(QStringLiteral("Digital audio processor"), this);
  head->setFont(PixelFont("Times New Roman", 16, true));
  head->setStyleSheet(QStringLiteral("color: #342C2A; background: transparent;"));
  head->move(60, 18);

  plot_ = new XYPlot(this);
  plot_->setObjectName("ip" + prefix_);
  plot_->setGeometry(kPlotRect);
  plot_->setXAxis(-100, 120, 6);
  plot_->setYAxis(-100, 120, 6);
  plot_->setGridColour(kGridColour);
  plot_->addChannel({kCurveColour, 2, Qt::SolidLine, false, 0, 0});
  plot_->addChannel({kMarkerColour, 5, Qt::DotLine, true, 5, 3});
  const QFont axisFont = PixelFont("Tahoma", 13);
  WhiteLabel(QStringLiteral("Out"), this, axisFont)->move(14, 218);
  WhiteLabel(QStringLiteral("In"), this, axisFont)->move(204, 414);

  column_ = new QWidget(this);
  column_->setObjectName("rzg" + prefix_);
  column_->setGeometry(kColumnRect);

  auto* strip = new ThresholdStripView(column_);
  strip_ = strip;
  strip_->setObjectName("rzgThreshold");
  strip_->setGeometry(kStripRect);

  thresholdEdit_ = new EntryEdit(strip_);
  thresholdEdit_->setObjectName("ed" + prefix_ + "THreshold");
  thresholdEdit_->setGeometry(14, 8, 62, 16);
  thresholdEdit_->setFrame(false);
  thresholdEdit_->setAlignment(Qt::AlignCenter);
  thresholdEdit_->setFont(PixelFont("Tahoma", 11));
  thresholdEdit_->setStyleSheet(QStringLiteral("color: #989A9E; background: #192124; border: none;"));
  thresholdEdit_->setText(thresholdText_);

  threshold_ = new TrackBar(Qt::Vertical, strip_);
  threshold_->setObjectName("is" + prefix_ + "Threshold");
  threshold_->setGeometry(33, 27, 24, 206);
  threshold_->setRange(kThresholdMinimum, thresholdMaximum_);
  threshold_->setPageSize(6);
  threshold_->setPosition(thresholdPosition_);
  // The strip paints its scale from the slider's geometry and range; until this pointer is set,
  // its paint draws only the background and frame.
  strip->slider = threshold_;

  level_ = new LevelBar(Qt::Vertical, strip_);
  level_->setObjectName("pbLevel");
  level_->setGeometry(68, 36, 9, 191);
  level_->setZones(QColor(0x21, 0xCF, 0xD9), Qt::yellow, Qt::red, 0.71, 0.99);
  level_->setUnlitColour(QColor(0x1F, 0x25, 0x2B));
  // A level given before the build is applied now.
  if (levelDb_) level_->setPosition(levelMeterPosition(*levelDb_));

  thresholdCaption_ = WhiteLabel(QString(), strip_, PixelFont("Times New Roman", 13, true));
  thresholdCaption_->setGeometry(3, 236, 83, 18);
  thresholdCaption_->setAlignment(Qt::AlignCenter);

  connect(threshold_, &TrackBar::changed, this, &DynamicsWindow::ThresholdChanged);
  connect(thresholdEdit_, &EntryEdit::commitRequested, this, &DynamicsWindow::CommitThreshold);

  // The entries are built after the strip, in the order AddEntry added them.
  for (const std::unique_ptr<Entry>& entry : entries_) BuildEntry(*entry);
  // The kept curve is moved out, so curve_ is empty afterwards. plot_ exists now, so ShowCurve
  // draws the curve instead of keeping it again.
  if (const std::unique_ptr<TransferCurve> curve = std::move(curve_)) ShowCurve(*curve);
}

DynamicsWindow::Entry& DynamicsWindow::AddEntry(const QString& name, int field, int minimum,
                                                int maximum, int initial, int offset, int top,
                                                const QString& unitText) {
  // Each Entry lives on the heap so its address stays put when entries_ grows; the lambdas made in
  // BuildEntry capture that address.
  entries_.push_back(std::make_unique<Entry>());
  Entry& entry = *entries_.back();
  entry.name = name;
  entry.field = field;
  entry.minimum = minimum;
  // A maximum below the minimum is raised to it, so the range is never empty.
  entry.maximum = std::max(minimum, maximum);
  entry.offset = offset;
  entry.top = top;
  entry.unitText = unitText;
  // The default display shows position + offset, and the default commit reads whole numbers. Both
  // are plain members, so a caller may replace them through the returned reference before the
  // build.
  entry.display = [offset](int position) { return QString::number(position + offset); };
  entry.commit = [this](Entry& e) { CommitWholeEntry(e); };
  // The initial value is clamped into the range: with minimum 0, maximum 99 and initial 120, the
  // entry holds 99 and shows 99 + offset.
  entry.position = std::clamp(initial, entry.minimum, entry.maximum);
  entry.text = entry.display(entry.position);
  return entry;
}

void DynamicsWindow::BuildEntry(Entry& entry) {
  const QString& name = entry.name;
  const int top = entry.top;
  const QFont font = PixelFont("Tahoma", 13);
  entry.caption = WhiteLabel(QString(), column_, font);
  entry.caption->setObjectName("lb" + prefix_ + name);
  entry.caption->setGeometry(0, top, 78, 18);
  entry.caption->setAlignment(Qt::AlignCenter);

  entry.edit = new EntryEdit(column_);
  entry.edit->setObjectName("ed" + prefix_ + name);
  entry.edit->setGeometry(9, top + 22, 42, 21);
  entry.edit->setAlignment(Qt::AlignCenter);
  // digitsOnly is read only here, so it must be set before the controls are built.
  entry.edit->setDigitsOnly(entry.digitsOnly);

  entry.upDown = new UpDown(column_);
  entry.upDown->setObjectName("ud" + prefix_ + name);
  entry.upDown->setGeometry(52, top + 22, 16, 21);
  entry.upDown->SetRange(-5000, 5000);

  entry.unit = WhiteLabel(entry.unitText, column_, font);
  entry.unit->setObjectName("lb" + prefix_ + name + "Unit");
  entry.unit->move(72, top + 24);

  // Hidden: it only holds the value and its range.
  entry.holder = new TrackBar(Qt::Horizontal, this);
  entry.holder->setObjectName("is" + prefix_ + name);
  entry.holder->setRange(entry.minimum, entry.maximum);
  entry.holder->setPageSize(10);
  // The holder takes over the kept position, and the edit the kept text; from here on Position and
  // Text read the controls.
  entry.holder->setPosition(entry.position);
  entry.holder->hide();
  entry.edit->setText(entry.text);

  Entry* e = &entry;
  connect(entry.holder, &TrackBar::changed, this, [this, e](int position) {
    // While a step runs, busy_ is set, so the holder's move is not stored here; StepEntry stores
    // it once itself.
    if (!busy_) StoreField(e->field, position);
  });
  connect(entry.edit, &EntryEdit::commitRequested, this, [e] { e->commit(*e); });
  connect(entry.upDown, &UpDown::Stepped, this, [this, e](int direction) { StepEntry(*e, direction); });
}

int DynamicsWindow::Position(const Entry& entry) {
  // Before BuildEntry has run there is no holder, and the plain position stands in for it.
  return entry.holder ? entry.holder->position() : entry.position;
}

QString DynamicsWindow::Text(const Entry& entry) { return entry.edit ? entry.edit->text() : entry.text; }

void DynamicsWindow::SetText(Entry& entry, const QString& text) {
  entry.text = text;
  if (entry.edit) entry.edit->setText(text);
}

int DynamicsWindow::ThresholdPosition() const {
  return threshold_ ? threshold_->position() : thresholdPosition_;
}

QString DynamicsWindow::ShownThresholdText() const {
  return thresholdEdit_ ? thresholdEdit_->text() : thresholdText_;
}

void DynamicsWindow::SetThresholdText(const QString& text) {
  thresholdText_ = text;
  if (thresholdEdit_) thresholdEdit_->setText(text);
}

void DynamicsWindow::ThresholdChanged(int position) {
  // While a step runs, a threshold move neither rewrites the text, stores nor redraws.
  if (busy_) return;
  SetThresholdText(ThresholdText(position));
  // The threshold is stored as field 0.
  StoreField(0, position);
  DrawTransferCurve();
}

void DynamicsWindow::CommitThreshold() {
  // The held position is passed so that a text asking for it is refused and reverts. At -40,
  // typing "-20dB" rewrites the edit to "-20.0dB".
  const std::optional<int> position = ReadThresholdEntry(thresholdEdit_->text(), threshold_->position());
  if (!position) {
    Revert(thresholdEdit_, ThresholdText(threshold_->position()));
    return;
  }
  // Moving the slider reaches ThresholdChanged, which stores and redraws. The text is then written
  // again from where the slider ended, in the form ThresholdText gives.
  threshold_->setPosition(*position);
  thresholdEdit_->setText(ThresholdText(threshold_->position()));
}

void DynamicsWindow::CommitWholeEntry(Entry& entry) {
  TrackBar& holder = *entry.holder;
  const std::optional<int> shown =
      ReadWholeEntry(entry.edit->text(), holder.minimum(), holder.maximum(), entry.offset);
  // With offset 1 and the holder at 9 (shown "10"), typing "10ms" gives 10; since 10 - 1 equals 9,
  // the edit is only rewritten. Typing "20" moves the holder to 19.
  if (!shown || *shown - entry.offset == holder.position()) {
    Revert(entry.edit, entry.display(holder.position()));
  } else {
    holder.setPosition(*shown - entry.offset);
    entry.edit->setText(entry.display(holder.position()));
  }
  // The curve is redrawn whether the entry moved or reverted.
  if (entry.redrawsCurve) DrawTransferCurve();
}

void DynamicsWindow::StepEntry(Entry& entry, int direction) {
  if (busy_) return;
  // busy_ keeps the holder's change handler from storing while the holder moves, so the StoreField
  // below is the one store of this step.
  busy_ = true;
  TrackBar& holder = *entry.holder;
  const int position = holder.position();
  // At an end the holder stays put, but the value is still stored below: a step up at maximum 99
  // stores 99 again.
  if (direction > 0 && position < holder.maximum()) holder.setPosition(position + 1);
  else if (direction < 0 && position > holder.minimum()) holder.setPosition(position - 1);
  // The up-down's position follows the holder's, so the holder's range, not the up-down's, bounds
  // the value.
  entry.upDown->SetPosition(holder.position());
  entry.edit->setText(entry.display(holder.position()));
  StoreField(entry.field, holder.position());
  if (entry.redrawsCurve) DrawTransferCurve();
  busy_ = false;
}

void DynamicsWindow::LoadEntry(Entry& entry, int value) {
  // The model's value is clamped first; the text is left to the caller.
  const int position = std::clamp(value, entry.minimum, entry.maximum);
  if (entry.holder) {
    // The holder's change handler does the storing.
    entry.holder->setPosition(position);
    return;
  }
  // As the holder would: a move stores the value.
  if (position == entry.position) return;
  entry.position = position;
  if (!busy_) StoreField(entry.field, position);
}

void DynamicsWindow::LoadThreshold(int thresholdCode) {
  // The code counts half decibels up from the bottom: code 0 gives -180 (-90 dB) and code 180
  // gives 0 (0 dB). The upper bound is kept at or above the lower one.
  const int position = std::clamp(thresholdCode + kThresholdMinimum, kThresholdMinimum,
                                  std::max(kThresholdMinimum, thresholdMaximum_));
  if (threshold_) {
    threshold_->setPosition(position);
  } else if (position != thresholdPosition_) {
    // As the slider would: a move stores the value.
    thresholdPosition_ = position;
    // Called directly, ThresholdChanged stores the value and redraws the curve, as a slider move
    // would.
    ThresholdChanged(position);
  }
  // The text is rewritten in both branches, also when the position did not move.
  SetThresholdText(ThresholdText(ThresholdPosition()));
}

void DynamicsWindow::Revert(EntryEdit* edit, const QString& text) {
  edit->setText(text);
  edit->end(false);
}

void DynamicsWindow::ShowCurve(const TransferCurve& curve) {
  if (!plot_) {
    // Before the build the curve is copied and kept; BuildControls shows it once the plot exists.
    curve_ = std::make_unique<TransferCurve>(curve);
    return;
  }
  // Plot channel 0 is the solid curve and channel 1 the dotted single marker point, in the order
  // BuildControls added them.
  plot_->setPoints(0, curve.curve);
  plot_->setPoints(1, {curve.marker});
}

void DynamicsWindow::SetLevelMeter(float levelDb) {
  // The level is kept in every case, so the build can apply the latest one.
  levelDb_ = levelDb;
  if (level_) level_->setPosition(levelMeterPosition(levelDb));
}

// LevelMeter builds the controls if needed, so this reads the bar even on a window never shown.
int DynamicsWindow::LevelPosition() const { return LevelMeter()->position(); }

void DynamicsWindow::showEvent(QShowEvent* event) {
  // The title is refreshed on every show, before the base show. On the first one the controls
  // don't exist yet; BuildContents applies the language after making them.
  UpdateLanguage();
  EditorWindow::showEvent(event);
}

void DynamicsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient head(0, 0, 0, kHeaderHeight);
  head.setColorAt(0, QColor(0xE4, 0xE6, 0xE8));
  head.setColorAt(1, QColor(0xB8, 0xBC, 0xC0));
  painter.fillRect(QRect(0, 0, width(), kHeaderHeight), head);
  QLinearGradient body(0, kHeaderHeight, 0, height());
  body.setColorAt(0, QColor(0x4A, 0x50, 0x56));
  body.setColorAt(1, QColor(0x32, 0x37, 0x3C));
  painter.fillRect(QRect(0, kHeaderHeight, width(), height() - kHeaderHeight), body);
  painter.setPen(QColor(0x22, 0x26, 0x2A));
  painter.drawLine(0, kHeaderHeight, width(), kHeaderHeight);
  // adjusted(-1, -1, 0, 0) puts the outline one pixel outside the plot. The plot covers x 45 to
  // 404 and y 106 to 410, so the lines fall at x 44 and 405 and at y 105 and 411.
  painter.drawRect(kPlotRect.adjusted(-1, -1, 0, 0));
}

/*
 * Lays out one ChannelStrip per channel side by side and gives them behaviour: fader moves, typed
 * gains, polarity and mute clicks write to LUnitControl first and then mirror the new state onto
 * every strip in the channel's link group. The host's uiSync flag marks programmatic fader moves,
 * so mirroring and RefreshFromModel do not re-send values. Typed gains are committed through an
 * event filter on each gain edit. A single-shot timer lights one strip at a time for a second.
 */
#include "app/channel_strips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "app/channel_labels.h"
#include "app/main_panel_host.h"
#include "app/strip_layout.h"
#include "device/value_conversions.h"
#include "controls/bitmap_button.h"
#include "controls/fitted_text.h"
#include "controls/level_bar.h"
#include "controls/track_bar.h"
#include "device/unit_control.h"

namespace {
// Measured from the first Highlight of a burst, not from the latest one.
constexpr int kHighlightMs = 1000;
const QColor kStripColour(43, 47, 54);
const QColor kStripLitColour(52, 88, 128);
const QColor kStripText(225, 228, 232);
const QColor kMuteOn(214, 48, 49);
const QColor kPhaseOn(230, 150, 30);

// Meter scale marks (dB) drawn beside the level meter.
constexpr int kScaleMarks[] = {-18, -30, -43, -55, -68};

// Geometry inside a strip.
constexpr int kNameTop = 4;
constexpr int kGainLabelTop = 26;
constexpr int kEditTop = 42;
constexpr int kMeterTop = 96;
constexpr int kMeterBottom = 262;
constexpr int kLimitTop = 74;
constexpr int kLimitHeight = 14;
constexpr int kButtonTop = 270;
constexpr int kButtonHeight = 22;
// The small captions (gain, polarity, mute): large enough for two CJK
// characters to read; a Latin word that does not fit shrinks a little.
constexpr double kSmallLabelPoints = 8.0;
constexpr int kSmallLabelPadding = 4;

// The text colour comes from the palette's WindowText, so the caller's font size and weight are
// the only other settings.
QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, double pointSize,
                  bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kStripText);
  label->setPalette(palette);
  return label;
}

// Linear over -68..-18 dB: -18 gives position 100 at y = 96, -68 gives 0 at y = 262, and -43 gives
// 50 at 262 - 166 * 50 / 100 = 179.
int MeterY(int db) {
  // Where a level lands on the meter (0..100 over the meter's height).
  const int position = (db + 68) * 2;
  return kMeterBottom - (kMeterBottom - kMeterTop) * position / 100;
}

// The column of the meter's marks, beside the meter.
constexpr int kScaleWidth = 24;
constexpr int kScaleGap = 3;
// The marks stand just right of the meter when scaleRight is set, otherwise just left of it, 3 px
// away in both cases.
int ScaleLeft() {
  return kStripGeometry.scaleRight
             ? kStripGeometry.meterLeft + kStripGeometry.meterWidth + kScaleGap
             : kStripGeometry.meterLeft - kScaleGap - kScaleWidth;
}
// The fader's column: what is left of the meter (and of its marks when they
// stand on the left).
constexpr int kFaderWidth = 30;
// Centres the 30 px fader in the space left of the meter (or of the marks), but never closer than
// 4 px to the strip's edge.
int FaderLeft() {
  const int room = kStripGeometry.scaleRight ? kStripGeometry.meterLeft : ScaleLeft();
  return std::max(4, (room - kFaderWidth) / 2);
}
const QColor kLimiterLit(230, 40, 40);
}  // namespace

ChannelStrip::ChannelStrip(int ch, QWidget* parent) : QFrame(parent), ch_(ch) {
  const QString suffix = ChannelNameSuffix(ch);
  setObjectName("rzgGain" + suffix);
  const int w = kStripWidth;
  const int meterLeft = kStripGeometry.meterLeft;
  const int meterWidth = kStripGeometry.meterWidth;

  // Only the channel name is larger and bold; every other caption uses the small 8-point size.
  nameLabel = MakeLabel("lbGain" + suffix, ChannelCaption(ch), this, 11, true);
  nameLabel->setGeometry(2, kNameTop, w - 4, 20);

  gainLabel = MakeLabel("lbShowGain" + suffix, "GAIN", this, kSmallLabelPoints);
  gainLabel->setGeometry(2, kGainLabelTop, w - 4, 14);

  gainEdit = new QLineEdit("+0.0", this);
  gainEdit->setObjectName("edGain" + suffix);
  gainEdit->setAlignment(Qt::AlignCenter);
  gainEdit->setGeometry(6, kEditTop, w - 12, 24);
  // The tag lets the shared event filter find which channel's edit sent the event.
  SetTag(gainEdit, ch);

  fader = new TrackBar(Qt::Vertical, this);
  fader->setObjectName("isGain" + suffix);
  fader->setRange(kFaderMin, kFaderMax);
  fader->setPageSize(10);
  // The fader starts 20 px above the meter and runs 8 px past its bottom, ending at kButtonTop.
  fader->setGeometry(FaderLeft(), kMeterTop - 20, kFaderWidth, kMeterBottom - kMeterTop + 28);
  SetTag(fader, ch);

  level = new LevelBar(Qt::Vertical, this);
  level->setObjectName("pbLevel" + suffix);
  level->setRange(0, 100);
  level->setGeometry(meterLeft, kMeterTop, meterWidth, kMeterBottom - kMeterTop);

  // Inputs have no limiter, so limit stays null for them; SetLimitBar and paintEvent both check
  // for an output channel first.
  if (IsOutputChannel(ch)) {
    // The limiter lamp: a short bar above the level meter, solid red while
    // the limiter acts, marked "LIM" beside it.
    limit = new LevelBar(Qt::Vertical, this);
    limit->setObjectName("pbLimit" + suffix);
    limit->setRange(0, 100);
    limit->setFillColour(kLimiterLit);
    limit->setGeometry(meterLeft, kLimitTop, meterWidth, kLimitHeight);
    limit->setToolTip("Limiter");
  }

  // Polarity and mute each take half of the width left after 4 px margins and a gap, with polarity
  // on the left and mute on the right.
  const int half = (w - 12) / 2;
  phase = new BitmapButton(QString::fromUtf8("\xC3\x98"), this);  // Ø, the polarity mark
  phase->setObjectName("rzbPhase" + suffix);
  phase->setToggle(true);
  phase->setStayDownColor(kPhaseOn);
  phase->setGeometry(4, kButtonTop, half, kButtonHeight);
  SetTag(phase, ch);
  phaseLabel = MakeLabel("lbShowPhase" + suffix, "Normal", this, kSmallLabelPoints);
  phaseLabel->setGeometry(2, kButtonTop + kButtonHeight + 2, half + 4, 14);

  mute = new BitmapButton("M", this);
  mute->setObjectName("rzbMute" + suffix);
  mute->setToggle(true);
  mute->setStayDownColor(kMuteOn);
  mute->setGeometry(w - 4 - half, kButtonTop, half, kButtonHeight);
  SetTag(mute, ch);
  muteLabel = MakeLabel("lbShowMute" + suffix, "Mute", this, kSmallLabelPoints);
  muteLabel->setGeometry(w - 6 - half, kButtonTop + kButtonHeight + 2, half + 4, 14);

  setFixedSize(w, kStripHeight);
}

// Only repaints the background; no child control changes.
void ChannelStrip::setHighlighted(bool lit) {
  lit_ = lit;
  update();
}

void ChannelStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(20, 22, 26));
  painter.setBrush(lit_ ? kStripLitColour : kStripColour);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);

  // dB marks of the meter, with a tick on the side facing it.
  QFont font = painter.font();
  font.setPointSizeF(6.5);
  painter.setFont(font);
  painter.setPen(QColor(160, 166, 176));
  const bool right = kStripGeometry.scaleRight;
  const int left = ScaleLeft();
  // The 3 px tick sits on the edge of the mark column that faces the meter, and the text aligns to
  // that same side.
  const int tickFrom = right ? left : left + kScaleWidth - 3;
  const Qt::Alignment align = (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
  const QRect textColumn = right ? QRect(left + 6, 0, kScaleWidth - 6, 12)
                                 : QRect(left - 2, 0, kScaleWidth - 4, 12);
  for (int db : kScaleMarks) {
    const int y = MeterY(db);
    painter.drawLine(tickFrom, y, tickFrom + 3, y);
    // The 12 px text box is centred on the mark's y.
    painter.drawText(textColumn.translated(0, y - 6), align, QString::number(db));
  }
  if (IsOutputChannel(ch_)) {
    // LIM is centred on the limiter bar: 74 + (14 - 12) / 2 = 75.
    painter.drawText(textColumn.translated(0, kLimitTop + (kLimitHeight - 12) / 2), align,
                     QStringLiteral("LIM"));
  }
}

// Each strip's controls report back with the channel bound in the lambda, and each gain edit is
// routed through this object's eventFilter.
ChannelStrips::ChannelStrips(MainPanelHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  setObjectName("rzgParameterGain");
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    auto* strip = new ChannelStrip(ch, this);
    strip->move(StripLeft(ch), 0);
    strips_[static_cast<std::size_t>(ch)] = strip;
    connect(strip->fader, &TrackBar::changed, this, [this, ch](int p) { FaderChanged(ch, p); });
    connect(strip->phase, &BitmapButton::clicked, this, [this, ch] { PhaseClicked(ch); });
    connect(strip->mute, &BitmapButton::clicked, this, [this, ch] { MuteClicked(ch); });
    strip->gainEdit->installEventFilter(this);
  }
  setFixedSize(kStripsWidth, kStripHeight);
  lightTimer_.setSingleShot(true);
  lightTimer_.setInterval(kHighlightMs);
  connect(&lightTimer_, &QTimer::timeout, this, [this] {
    // Darkens only the strip lit last; Highlight has already darkened any earlier one.
    if (IsValidChannel(highlightChannel_)) Strip(highlightChannel_).setHighlighted(false);
  });
}

template <typename Visit>
void ChannelStrips::ForEachLinked(int ch, Visit visit) {
  if (!IsValidChannel(ch)) return;
  ForEachInGroup(ch, GroupMembers(host_.unitControl(), ch), visit);
}

// The readout is written first, then the gain code goes to the model, then the group is mirrored.
void ChannelStrips::FaderChanged(int ch, int position) {
  if (host_.uiSync()) return;  // the refresh and the mirroring move faders themselves
  Strip(ch).gainEdit->setText(QString::fromStdString(GainReadout(position)));
  host_.unitControl().SetGain(ch, static_cast<uint16_t>(CodeFromFaderPosition(position)));
  MirrorGain(ch, position);
}

// With the flag raised, each mirrored fader move returns early from FaderChanged instead of
// sending again. The previous flag value is restored afterwards rather than cleared, so a caller
// that already held the flag keeps it.
void ChannelStrips::MirrorGain(int ch, int position) {
  const bool wasSync = host_.uiSync();
  host_.setUiSync(true);
  const QString text = QString::fromStdString(GainReadout(position));
  ForEachLinked(ch, [&](int c) {
    Strip(c).gainEdit->setText(text);
    Strip(c).fader->setPosition(position);
  });
  host_.setUiSync(wasSync);
}

void ChannelStrips::MirrorMute(int ch, bool on) {
  ForEachLinked(ch, [&](int c) { Strip(c).mute->setDown(on); });
}

// Each linked strip's caption is also refreshed, since its button state has just changed.
void ChannelStrips::MirrorPolarity(int ch, bool on) {
  ForEachLinked(ch, [&](int c) {
    Strip(c).phase->setDown(on);
    ShowPhaseLabel(c);
  });
}

// The button's down state after the click decides the new polarity: down sends 1, up sends 0.
void ChannelStrips::PhaseClicked(int ch) {
  const bool down = Strip(ch).phase->isDown();
  ShowPhaseLabel(ch);
  host_.unitControl().SetPolarity(ch, down ? 1 : 0);
  MirrorPolarity(ch, down);
}

void ChannelStrips::MuteClicked(int ch) {
  const bool down = Strip(ch).mute->isDown();
  host_.unitControl().SetMute(ch, down ? 1 : 0);
  MirrorMute(ch, down);
}

// The caption follows the button's current down state, not the model's value.
void ChannelStrips::ShowPhaseLabel(int ch) {
  SetFittedText(*Strip(ch).phaseLabel,
                host_.languageText(Strip(ch).phase->isDown() ? "SID_PHASE_ON" : "SID_PHASE_OFF"),
                kSmallLabelPoints, kSmallLabelPadding);
}

// The edit's text is read as Latin-1 and judged against the fader's current position; Enter and
// focus loss are passed on so ReadTypedGain can treat them differently.
void ChannelStrips::GainTyped(int ch, bool enterPressed) {
  ChannelStrip& strip = Strip(ch);
  const std::string typed = strip.gainEdit->text().toLatin1().toStdString();
  const TypedGain result = ReadTypedGain(typed, strip.fader->position(), enterPressed);
  strip.gainEdit->clear();
  if (result.accepted) strip.fader->setPosition(result.position);  // stores, sends, mirrors
  strip.gainEdit->setText(QString::fromStdString(result.text));
  // The result text is written last, so it overwrites any readout written while the fader moved,
  // and the cursor moves to the end without a selection.
  strip.gainEdit->end(false);
}

// Only the gain edits are filtered here; other watched objects go to the base filter.
bool ChannelStrips::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit) return QWidget::eventFilter(watched, event);
  const int ch = TagOf(edit);
  // An edit without a valid channel tag is left alone.
  if (!IsValidChannel(ch)) return false;
  if (event->type() == QEvent::FocusOut) {
    // Focus moving to another control commits; a right-click menu opening
    // or the window losing activation does not, so a half-typed value is
    // never applied.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) GainTyped(ch, false);
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      GainTyped(ch, true);
      // Enter is consumed so the edit does not also act on it; focus-out events are passed on.
      return true;
    }
  }
  return false;
}

// The readout is taken back from the fader after it is set, so the text matches the position the
// fader actually shows.
void ChannelStrips::RefreshFromModel(const LUnitControl& model) {
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    ChannelStrip& strip = Strip(ch);
    strip.fader->setPosition(FaderPositionFromCode(model.GetGain(ch)));
    strip.mute->setDown(model.GetMute(ch));
    strip.gainEdit->setText(QString::fromStdString(GainReadout(strip.fader->position())));
    strip.phase->setDown(model.GetPolarity(ch));
    ShowPhaseLabel(ch);
  }
}

void ChannelStrips::SetLevelBar(int ch, int position) {
  // Out-of-range channels are ignored.
  if (IsValidChannel(ch)) Strip(ch).level->setPosition(position);
}

void ChannelStrips::SetLimitBar(int ch, int position) {
  if (IsOutputChannel(ch)) Strip(ch).limit->setPosition(position);
}

// Every strip's mute, gain and polarity captions are fitted to the small size with the same
// padding.
void ChannelStrips::UpdateLanguage() {
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    SetFittedText(*Strip(ch).muteLabel, host_.languageText("SID_MUTE"), kSmallLabelPoints,
                  kSmallLabelPadding);
    SetFittedText(*Strip(ch).gainLabel, host_.languageText("SID_BD_GAIN"), kSmallLabelPoints,
                  kSmallLabelPadding);
    ShowPhaseLabel(ch);
  }
}

void ChannelStrips::Highlight(int ch) {
  if (!IsValidChannel(ch)) return;
  // A running timer is left alone, so calls within the second keep the original end time.
  if (!lightTimer_.isActive()) lightTimer_.start();
  // The light moves: the strip lit before goes dark now, since the end of
  // the second restores only the one lit last.
  if (highlightChannel_ != ch && IsValidChannel(highlightChannel_))
    Strip(highlightChannel_).setHighlighted(false);
  highlightChannel_ = ch;
  Strip(ch).setHighlighted(true);
}

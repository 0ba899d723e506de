/*
 * Shows and drags one delay per row: a caption, a label whose dash text grows up to the marker, a
 * round marker widget and a time label beside it. The free functions hold the pixel arithmetic, so
 * it can be checked without widgets. Callers place a row with ShowDelay, from a marker position
 * they got from DelayMarkerLeft. The view filters each row's line label. A press near the marker
 * starts a drag, and each move then emits positionDragged and redraws the dashes. A release ends
 * the drag. Only ShowDelay moves the marker.
 */
#include "editors/delay_line_view.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kCaptionWidth = kDelayLineLeft;
constexpr int kTimeWidth = 80;
// A press counts as a hit only when both |dx| and |dy| from the marker's centre are under this.
constexpr int kHitDistance = 15;
// Pixels per dash: the constructor sets the letter spacing so that each '-' advances exactly this
// much, and both dash counts divide by it.
constexpr int kDashPitch = 6;

// The marker: a picture of the end of the delay.
class DelayMarker : public QWidget {
 public:
  explicit DelayMarker(QWidget* parent) : QWidget(parent) {
    setFixedSize(kDelayMarkerSize, kDelayMarkerSize);
    // Presses on the marker belong to the line under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 60, 20), 2));
    painter.setBrush(QColor(255, 196, 0));
    // The 3-pixel inset keeps the 2-pixel outline inside the widget.
    painter.drawEllipse(QRectF(3, 3, width() - 6, height() - 6));
    painter.setPen(QPen(QColor(20, 20, 20), 2));
    const int c = width() / 2;
    painter.drawLine(c, 8, c, height() - 8);
  }
};

QLabel* ViewLabel(const QString& text, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

// Example: lineWidth 600, maxCode 32640 and position 16320 give 16320 x 510 / 32640 + 40 = 295. A
// maxCode of 0 or less puts the marker at the line's start.
int DelayMarkerLeft(int position, int lineWidth, int maxCode) {
  if (maxCode <= 0) return kDelayLineLeft;
  return position * (lineWidth - 90) / maxCode + kDelayLineLeft;
}

// Example: markerLeft 295 gives (295 - 40) / 6 = 42 dashes. A marker left of the line's start
// gives 0, never a negative count.
int DelayDashCount(int markerLeft) {
  return std::max(0, (markerLeft - kDelayLineLeft) / kDashPitch);
}

// markerLeft is in view coordinates, while x and y are on the line label, which starts 40 pixels
// in. The centre, 15 pixels into the 30-pixel marker, is therefore at line x markerLeft - 40 + 15
// = markerLeft - 25.
bool HitsDelayMarker(int x, int y, int markerLeft, int lineHeight) {
  return std::abs(x - (markerLeft - 25)) < kHitDistance &&
         std::abs(y - lineHeight / 2) < kHitDistance;
}

// The span matches DelayMarkerLeft's, so this inverts it. With lineWidth 600 and maxCode 32640, x
// 270 gives a = 255 and 255 x 32640 / 510 = 16320. At the cap, a equals span and the result is
// maxCode. A negative a clamps to 0, and a span of zero or less gives 0.
int DraggedDelayPosition(int x, int lineWidth, int maxCode) {
  const int span = lineWidth - 90;
  if (span <= 0) return 0;
  const int a = std::min(x, lineWidth - 75) - 15;
  return std::clamp(static_cast<int>(static_cast<double>(a) * maxCode / span), 0, maxCode);
}

// The same capped and shifted x as DraggedDelayPosition, counted in dashes, so the dashes follow
// the pointer while the marker stays where it is.
int DraggedDashCount(int x, int lineWidth) {
  return std::max(0, (std::min(x, lineWidth - 75) - 15) / kDashPitch);
}

// Rows are stacked lineHeight apart. The fixed width leaves kTimeWidth past the line for the time
// label, and the height is at least one row even with no captions.
DelayLineView::DelayLineView(const QStringList& captions, int lineWidth, int lineHeight,
                             int maxCode, QWidget* parent)
    : QWidget(parent), lineWidth_(lineWidth), lineHeight_(lineHeight), maxCode_(maxCode) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  for (int row = 0; row < captions.size(); ++row) {
    const int top = row * lineHeight;
    Row r;
    r.caption = ViewLabel(captions[row], Qt::white, this);
    r.caption->setGeometry(2, top, kCaptionWidth - 2, lineHeight);
    r.line = ViewLabel(QString(), QColor(0, 255, 0), this);
    r.line->setGeometry(kDelayLineLeft, top, lineWidth, lineHeight);
    r.line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // One dash per 6 pixels, so the dashes reach the marker.
    QFont dashes = r.line->font();
    dashes.setLetterSpacing(QFont::AbsoluteSpacing,
                            kDashPitch - QFontMetricsF(dashes).horizontalAdvance('-'));
    r.line->setFont(dashes);
    // Tracking delivers moves with no button held, so the cursor can change over the marker. The
    // filter sends every event of the line to eventFilter.
    r.line->setMouseTracking(true);
    r.line->installEventFilter(this);
    r.marker = new DelayMarker(this);
    // At code 0 the marker stands at the line's start, centred vertically in its row.
    r.marker->move(kDelayLineLeft, top + (lineHeight - kDelayMarkerSize) / 2);
    r.time = ViewLabel("0.00ms", Qt::white, this);
    r.time->setAttribute(Qt::WA_TransparentForMouseEvents);
    r.time->resize(kTimeWidth, kDelayMarkerSize / 2);
    // The row is stored before ShowDelay runs, because ShowDelay finds it by index in rows_. The
    // copy holds the same widget pointers.
    rows_.push_back(r);
    ShowDelay(row, kDelayLineLeft, "0.000");
    // Replaces the "0.000ms" that ShowDelay has just written, so a new row reads "0.00ms".
    r.time->setText("0.00ms");
  }
  setFixedSize(kDelayLineLeft + lineWidth + kTimeWidth, lineHeight * std::max<int>(1, RowCount()));
}

void DelayLineView::ShowDelay(int row, int markerLeft, const QString& msText) {
  // An unknown row is ignored here. SetDashes has no check of its own and relies on this one.
  if (row < 0 || row >= RowCount()) return;
  Row& r = rows_[row];
  r.marker->move(markerLeft, r.marker->y());
  // The label is half a marker tall and a quarter marker below the marker's top, so it is centred
  // beside the marker.
  r.time->move(markerLeft + kDelayMarkerSize, r.marker->y() + kDelayMarkerSize / 4);
  r.time->setText(msText + "ms");
  SetDashes(row, DelayDashCount(markerLeft));
}

void DelayLineView::SetDashes(int row, int count) {
  rows_[row].line->setText(QString(std::max(0, count), QChar('-')));
}

QLabel* DelayLineView::Line(int row) const {
  return row >= 0 && row < RowCount() ? rows_[row].line : nullptr;
}

QWidget* DelayLineView::Marker(int row) const {
  return row >= 0 && row < RowCount() ? rows_[row].marker : nullptr;
}

QLabel* DelayLineView::TimeLabel(int row) const {
  return row >= 0 && row < RowCount() ? rows_[row].time : nullptr;
}

// Gives -1 for any object that is not a row's line, and eventFilter then passes the event on
// unhandled.
int DelayLineView::RowOf(QObject* line) const {
  for (int row = 0; row < RowCount(); ++row)
    if (rows_[row].line == line) return row;
  return -1;
}

// One dragging_ flag serves every row. A press on a line is always consumed, but only a press on
// the marker starts a drag. A move while dragging emits the delay for x and redraws that row's
// dashes; the marker moves only when a caller answers with ShowDelay.
bool DelayLineView::eventFilter(QObject* watched, QEvent* event) {
  const int row = RowOf(watched);
  if (row < 0) return QWidget::eventFilter(watched, event);
  Row& r = rows_[row];
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (HitsDelayMarker(at.x(), at.y(), r.marker->x(), lineHeight_)) dragging_ = true;
      return true;
    }
    case QEvent::MouseMove: {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (!dragging_) {
        const bool over = HitsDelayMarker(at.x(), at.y(), r.marker->x(), lineHeight_);
        r.line->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return true;
      }
      // It emits on every move, even when the position has not changed.
      emit positionDragged(row, DraggedDelayPosition(at.x(), lineWidth_, maxCode_));
      SetDashes(row, DraggedDashCount(at.x(), lineWidth_));
      return true;
    }
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      return true;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

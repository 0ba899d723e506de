/*
 * Renders the protocol pictures as fixed-width images. Draw(ByteRow) lays out a row of byte boxes
 * with offsets above them, captions and braces below, and notes at the foot. Draw(Sequence) draws
 * two lifelines with the messages and notes passed between them. Both functions measure their
 * content first to find the image height, then paint on a white Canvas, add the title and finish
 * with DrawBorder. Hex turns a byte list into spaced upper-case hex.
 */
#include "app/dialogs/protocol_drawing_kit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace drawing {
namespace {

// Pixel sizes of the byte-row layout. kMaxCellWidth caps one byte unit so that short rows are not
// stretched across the whole picture.
constexpr int kMargin = 14;
constexpr int kTitleHeight = 28;
constexpr int kOffsetHeight = 16;
constexpr int kBoxHeight = 34;
constexpr int kCaptionFont = 10;
constexpr int kBraceHeight = 30;
constexpr int kNoteLineHeight = 18;
constexpr int kMaxCellWidth = 58;

const QColor kInk(40, 44, 52);
const QColor kFaint(110, 116, 128);
const QColor kFrame(255, 255, 255);
const QColor kRed(200, 40, 40);

QColor Fill(Part part) {
  switch (part) {
    case Part::Header: return {214, 230, 248};
    case Part::Payload: return {222, 242, 216};
    case Part::Tail: return {252, 230, 204};
    case Part::Check: return {246, 212, 220};
    case Part::Plain: break;
  }
  return {236, 237, 240};
}

QFont TextFont(int pixels, bool bold = false) {
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The text font at `pixels`, smaller when the text would not fit `width`.
QFont FittingFont(const QString& text, int width, int pixels, bool bold = false) {
  QFont font = TextFont(pixels, bold);
  // Shrinks the font one pixel at a time but stops at 8, so text still too wide at 8 px is drawn
  // at 8 px and may be clipped.
  while (pixels > 8 && QFontMetrics(font).horizontalAdvance(text) > width)
    font = TextFont(--pixels, bold);
  return font;
}

QFont ByteFont(int pixels) {
  QFont font("monospace");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

QImage Canvas(int height) {
  QImage image(kPictureWidth, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(kFrame);
  return image;
}

void DrawTitle(QPainter& painter, const QString& title) {
  painter.setFont(TextFont(14, true));
  painter.setPen(kInk);
  painter.drawText(QRect(kMargin, 4, kPictureWidth - 2 * kMargin, kTitleHeight - 4),
                   Qt::AlignLeft | Qt::AlignVCenter, title);
}

void DrawBorder(QPainter& painter, const QImage& image) {
  painter.setPen(QPen(QColor(200, 204, 212), 1));
  painter.setBrush(Qt::NoBrush);
  // The half-pixel offset centres the 1-px line on the outermost pixels, so under antialiasing it
  // stays sharp and is not cut in half by the image edge.
  painter.drawRect(QRectF(0.5, 0.5, image.width() - 1, image.height() - 1));
}

void ArrowHead(QPainter& painter, QPointF tip, bool pointsRight) {
  // d flips the side the barbs fall on. For a rightward arrow they sit 9 px left of the tip, 5 px
  // above and below it, and the pen colour fills the head.
  const double d = pointsRight ? -1.0 : 1.0;
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip.x() + 9 * d, tip.y() - 5);
  head.lineTo(tip.x() + 9 * d, tip.y() + 5);
  head.closeSubpath();
  painter.fillPath(head, painter.pen().color());
}

}  // namespace

QString Hex(const std::vector<uint8_t>& bytes) {
  QStringList parts;
  // Each byte becomes two upper-case digits, separated by spaces: {0x0A, 0xFF} gives "0A FF", and
  // an empty list gives an empty string.
  for (uint8_t b : bytes) parts << QString("%1").arg(b, 2, 16, QChar('0')).toUpper();
  return parts.join(' ');
}

QImage Draw(const ByteRow& row) {
  int units = 0;
  // Every box counts at least one unit, even with units of 0 or below, and an empty row still
  // counts one, so the division below never divides by zero.
  for (const Box& box : row.boxes) units += std::max(1, box.units);
  units = std::max(units, 1);
  // Cells shrink to fit the inner width but never exceed 58 px. With 600 px inside, 8 units get 58
  // px each (600/8 = 75, capped) and 20 units get 30 px; the row is then centred.
  const int cell = std::min(kMaxCellWidth, (kPictureWidth - 2 * kMargin) / units);
  const int rowWidth = cell * units;
  const int left = (kPictureWidth - rowWidth) / 2;

  // The captions take as many lines as the longest needs in its box.
  int captionHeight = 0;
  {
    const QFontMetrics metrics(TextFont(kCaptionFont));
    for (const Box& box : row.boxes) {
      if (box.caption.isEmpty()) continue;
      // The 400-px-tall probe lets word wrap report the caption's full height at its box's width;
      // 4 px of slack is added.
      const QRect needed = metrics.boundingRect(QRect(0, 0, cell * std::max(1, box.units), 400),
                                                Qt::AlignHCenter | Qt::TextWordWrap, box.caption);
      captionHeight = std::max(captionHeight, needed.height() + 4);
    }
  }
  const int boxTop = kTitleHeight + kOffsetHeight;
  const int captionTop = boxTop + kBoxHeight + 4;
  const int braceTop = captionTop + captionHeight;
  // Layout stacks downward from the title: offsets, boxes, captions, the brace band only when
  // there are braces, then one line per note.
  const int notesTop = braceTop + (row.braces.empty() ? 0 : kBraceHeight) + 6;
  const int height = notesTop + static_cast<int>(row.notes.size()) * kNoteLineHeight + 10;

  QImage image = Canvas(height);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawTitle(painter, row.title);

  std::vector<QRect> rects;
  int x = left;
  for (const Box& box : row.boxes) {
    const int w = cell * std::max(1, box.units);
    const QRect rect(x, boxTop, w, kBoxHeight);
    rects.push_back(rect);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(Fill(box.part));
    painter.drawRect(rect);
    painter.setFont(ByteFont(box.value.size() > 3 ? 11 : 13));
    painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter, box.value);
    if (!box.offset.isEmpty()) {
      painter.setPen(kFaint);
      painter.setFont(TextFont(10));
      painter.drawText(QRect(x, boxTop - kOffsetHeight, w, kOffsetHeight),
                       Qt::AlignHCenter | Qt::AlignBottom, box.offset);
    }
    if (!box.caption.isEmpty()) {
      painter.setPen(kInk);
      painter.setFont(TextFont(kCaptionFont));
      painter.drawText(QRect(x, captionTop, w, captionHeight),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, box.caption);
    }
    x += w;
  }

  painter.setFont(TextFont(11));
  for (const Brace& brace : row.braces) {
    // Braces with a negative, reversed or out-of-range index are skipped rather than drawn.
    if (brace.first < 0 || brace.last < brace.first ||
        brace.last >= static_cast<int>(rects.size()))
      continue;
    const int x0 = rects[static_cast<std::size_t>(brace.first)].left() + 3;
    const int x1 = rects[static_cast<std::size_t>(brace.last)].right() - 3;
    const int y = braceTop + 2;
    painter.setPen(QPen(kFaint, 1.2));
    painter.drawLine(x0, y, x0, y + 6);
    painter.drawLine(x0, y + 6, x1, y + 6);
    painter.drawLine(x1, y, x1, y + 6);
    painter.setPen(kInk);
    // The label box reaches 40 px past each end, so a label wider than a short span still centres
    // under it.
    painter.drawText(QRect(x0 - 40, y + 8, x1 - x0 + 80, kBraceHeight - 10), Qt::AlignCenter,
                     brace.text);
  }

  painter.setFont(TextFont(11));
  painter.setPen(kInk);
  int y = notesTop;
  for (const QString& note : row.notes) {
    painter.drawText(QRect(kMargin, y, kPictureWidth - 2 * kMargin, kNoteLineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, note);
    y += kNoteLineHeight;
  }
  DrawBorder(painter, image);
  return image;
}

QImage Draw(const Sequence& sequence) {
  constexpr int kHeadTop = kTitleHeight + 4;
  constexpr int kHeadHeight = 28;
  constexpr int kMessageHeight = 48;
  constexpr int kNoteHeight = 30;
  constexpr int kLeftX = 96;
  constexpr int kRightX = kPictureWidth - 96;

  int height = kHeadTop + kHeadHeight + 12;
  // Height is summed before painting: 48 px per message and 30 per note, plus the heads and
  // margins.
  for (const Step& step : sequence.steps)
    height += std::holds_alternative<Message>(step) ? kMessageHeight : kNoteHeight;
  height += 14;

  QImage image = Canvas(height);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawTitle(painter, sequence.title);

  // The two sides and their lifelines.
  for (const auto& [x, name] : {std::pair{kLeftX, sequence.left}, std::pair{kRightX, sequence.right}}) {
    const QRect head(x - 78, kHeadTop, 156, kHeadHeight);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(QColor(58, 64, 76));
    painter.drawRoundedRect(head, 4, 4);
    painter.setPen(Qt::white);
    painter.setFont(TextFont(12, true));
    painter.drawText(head, Qt::AlignCenter, name);
    painter.setPen(QPen(kFaint, 1, Qt::DashLine));
    painter.drawLine(x, head.bottom() + 1, x, height - 8);
  }

  int y = kHeadTop + kHeadHeight + 12;
  for (const Step& step : sequence.steps) {
    if (const auto* note = std::get_if<Note>(&step)) {
      const QRect rect(kLeftX + 14, y + 3, kRightX - kLeftX - 28, kNoteHeight - 8);
      painter.setPen(QPen(QColor(190, 160, 60), 1));
      painter.setBrush(QColor(255, 246, 210));
      painter.drawRect(rect);
      painter.setPen(kInk);
      painter.setFont(FittingFont(note->text, rect.width() - 8, 11));
      painter.drawText(rect, Qt::AlignCenter, note->text);
      y += kNoteHeight;
      continue;
    }
    const auto& message = std::get<Message>(step);
    const int lineY = y + 20;
    // Requests run from the left column to the right one and replies run back, so the right column
    // is the processor side.
    const int from = message.toProcessor ? kLeftX : kRightX;
    const int to = message.toProcessor ? kRightX : kLeftX;
    // A lost frame stops past the middle, clear of its name.
    const int end = message.lost ? from + (to - from) * 7 / 10 : to;
    const QColor colour = message.toProcessor ? QColor(30, 90, 170) : QColor(30, 130, 60);
    painter.setPen(QPen(colour, 2));
    painter.drawLine(from, lineY, end, lineY);
    if (message.lost) {
      painter.setPen(QPen(kRed, 2.5));
      painter.drawLine(end - 6, lineY - 6, end + 6, lineY + 6);
      painter.drawLine(end - 6, lineY + 6, end + 6, lineY - 6);
    } else {
      painter.setPen(QPen(colour, 2));
      ArrowHead(painter, QPointF(end, lineY), message.toProcessor);
    }
    painter.setPen(kInk);
    // The name shrinks to fit between the lifelines; the bytes below the line use the fixed 11 px
    // byte font without fitting.
    painter.setFont(FittingFont(message.name, kRightX - kLeftX - 12, 12, true));
    painter.drawText(QRect(kLeftX + 6, y, kRightX - kLeftX - 12, 18), Qt::AlignCenter,
                     message.name);
    if (!message.bytes.isEmpty()) {
      painter.setPen(kFaint);
      painter.setFont(ByteFont(11));
      painter.drawText(QRect(kLeftX + 6, lineY + 4, kRightX - kLeftX - 12, 18), Qt::AlignCenter,
                       message.bytes);
    }
    y += kMessageHeight;
  }
  DrawBorder(painter, image);
  return image;
}

}  // namespace drawing

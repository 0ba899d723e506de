#include "editors/first_placement.h"

#include <algorithm>

namespace {

// The start of a span of `length` at `start`, moved inside [low, low + room)
// just enough. The low end wins when the span is longer than the room.
int Inside(int start, int length, int low, int room) {
  return std::max(std::min(start, low + room - length), low);
}

}  // namespace

QRect FirstOpeningFrame(QSize contents, QMargins frameMargins, const QRect& centreOn,
                        const QRect& available) {
  QRect inner(QPoint(0, 0), contents);
  inner.moveCenter(centreOn.center());
  QRect frame = inner.marginsAdded(frameMargins);
  if (available.isEmpty()) return frame;
  frame.moveTo(Inside(frame.left(), frame.width(), available.left(), available.width()),
               Inside(frame.top(), frame.height(), available.top(), available.height()));
  return frame;
}

#include "controls/fitted_text.h"

#include <QFontMetrics>
#include <QLabel>

// Shrinks the font half a point at a time until the text fits the label's width less padding or
// the floor is reached, where it may still overflow.
void SetFittedText(QLabel& label, const QString& text, double pointSize, int padding) {
  QFont font = label.font();
  font.setPointSizeF(pointSize);
  const int room = label.width() - padding;
  while (font.pointSizeF() > kSmallestFittedPointSize &&
         QFontMetrics(font).horizontalAdvance(text) > room)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  label.setFont(font);
  label.setText(text);
}

// A label's text at a chosen point size, or smaller until it fits the
// label's width, but never below a readable size: captions and names of
// either language in blocks of fixed width (CJK text wants a larger size
// than Latin text needs, and some Latin words barely fit).
#pragma once

class QLabel;
class QString;

inline constexpr double kSmallestFittedPointSize = 6.0;

// padding: the horizontal room (pixels) the text leaves free in the label.
void SetFittedText(QLabel& label, const QString& text, double pointSize, int padding);

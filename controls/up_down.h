// A pair of arrow buttons stepping an integer position within [minimum,
// maximum]. A click on an arrow moves the position by the increment, stopping
// at the ends, and raises clicked() (also at an end, where the position stays).
// Setting the position from the program clamps it and raises nothing.
#pragma once

#include <QWidget>

class QToolButton;

class UpDown : public QWidget {
  Q_OBJECT
 public:
  explicit UpDown(QWidget* parent = nullptr);

  // A maximum below the minimum is raised to it; the position is clamped.
  void setRange(int minimum, int maximum);
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }

  void setPosition(int position);
  int position() const { return position_; }

  void setIncrement(int increment) { increment_ = increment > 0 ? increment : 1; }
  int increment() const { return increment_; }

  // What a click on the up (true) or down (false) arrow does.
  void step(bool up);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 signals:
  void clicked(bool up);

 private:
  QToolButton* up_;
  QToolButton* down_;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  int increment_ = 1;
};

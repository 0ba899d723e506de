// A slider holding an integer position in [minimum, maximum]. Every change of
// the position raises changed(), whether the user dragged it or the program
// set it; setting the value it already has raises nothing. Values set from
// outside the range are clamped, and narrowing the range clamps the position.
// Vertical bars have their maximum at the top.
#pragma once

#include <QWidget>

class TrackBar : public QWidget {
  Q_OBJECT
 public:
  explicit TrackBar(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

  // A maximum below the minimum is raised to it.
  void setRange(int minimum, int maximum);
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }

  void setPosition(int position);
  int position() const { return position_; }

  // Arrow keys and the wheel move by one step, Page Up/Down by a page.
  void setPageSize(int pageSize) { pageSize_ = pageSize > 0 ? pageSize : 1; }

  QSize sizeHint() const override;

 signals:
  void changed(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int positionAt(QPoint point) const;
  QRect grooveRect() const;
  QRect thumbRect() const;

  Qt::Orientation orientation_;
  int minimum_ = 0;
  int maximum_ = 10;
  int position_ = 0;
  int pageSize_ = 10;
  bool dragging_ = false;
};

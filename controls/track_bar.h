// A slider holding an integer position in [minimum, maximum], also used
// hidden as the store of a typed value with its range. Setting the position
// it already holds does nothing; setting any other value clamps it into the
// range, stores it and raises changed() at once, even when the clamped value
// is the one it held (a request for 50 on a bar at its maximum of 40 raises
// changed(40)): windows rely on that to send a value typed past the end
// again. Dragging, keys and the wheel stop at the ends without a change.
// A press on the groove beside the thumb moves a page towards the pointer,
// never past it, and keeps paging while held: a stray click on a fader must
// not throw it to its end.
// Narrowing the range clamps the position. Vertical bars have their maximum
// at the top.
#pragma once

#include <QTimer>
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

  // Where the thumb's centre stands for a position: y of a vertical bar, x
  // of a horizontal one (for scales drawn beside the bar).
  int pixelOfPosition(int position) const;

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
  // A bar hidden under a held button never sees the release.
  void hideEvent(QHideEvent* event) override;

 private:
  // A user gesture: moves within the range, raising nothing at an end.
  void moveTo(int position);
  // One page towards the pointer held on the groove; stops the repeat once
  // the thumb is under the pointer.
  void pageTowardsPointer();
  int positionAt(QPoint point) const;
  QRect grooveRect() const;
  QRect thumbRect() const;

  Qt::Orientation orientation_;
  int minimum_ = 0;
  int maximum_ = 10;
  int position_ = 0;
  int pageSize_ = 10;
  bool dragging_ = false;
  bool paging_ = false;
  QPoint pagePointer_;
  QTimer pageRepeat_;
  // Where the drag started and the value there.
  QPoint grabPoint_;
  int grabPosition_ = 0;
};

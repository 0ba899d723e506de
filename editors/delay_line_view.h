// The delay windows' second view of their delays: per channel a caption, a
// line of dashes as long as the delay, a marker at its end and the time
// beside the marker. The marker can be dragged along the line. The windows
// keep it current but do not show it.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;

// Where the line of a row starts in the view; the marker stands there at 0.
inline constexpr int kDelayLineLeft = 40;
inline constexpr int kDelayMarkerSize = 30;

// --- Geometry (pure) --------------------------------------------------------

// The marker's left edge in the view for a delay of `position` out of
// `maxCode`: 40 at 0, lineWidth - 50 at maxCode (integer arithmetic).
int DelayMarkerLeft(int position, int lineWidth, int maxCode);
// Dashes drawn for a marker at `markerLeft`: one per 6 pixels after the start.
int DelayDashCount(int markerLeft);
// Whether (x, y) on the line (line coordinates) lies on the marker, whose
// centre is at x = markerLeft - 25 and halfway down the line.
bool HitsDelayMarker(int x, int y, int markerLeft, int lineHeight);
// The delay a drag to line x stands for: x is limited to lineWidth - 75, and
// 15 .. lineWidth - 75 spans 0 .. maxCode (truncated, within 0..maxCode).
int DraggedDelayPosition(int x, int lineWidth, int maxCode);
// Dashes drawn while the marker is dragged to line x.
int DraggedDashCount(int x, int lineWidth);

class DelayLineView : public QWidget {
  Q_OBJECT
 public:
  // One row per caption ("InA", "Out1", ...); lines of lineWidth x
  // lineHeight; delays 0..maxCode.
  DelayLineView(const QStringList& captions, int lineWidth, int lineHeight, int maxCode,
                QWidget* parent = nullptr);

  int RowCount() const { return static_cast<int>(rows_.size()); }

  // Puts row's marker at `markerLeft` with the time label beside it, shows
  // `msText` + "ms" and draws the dashes up to the marker.
  void ShowDelay(int row, int markerLeft, const QString& msText);

  QLabel* Line(int row) const;
  QWidget* Marker(int row) const;
  QLabel* TimeLabel(int row) const;
  bool Dragging() const { return dragging_; }

 signals:
  // A drag on row's line asks for this delay.
  void positionDragged(int row, int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QLabel* caption;
    QLabel* line;
    QWidget* marker;
    QLabel* time;
  };
  int RowOf(QObject* line) const;
  void SetDashes(int row, int count);

  std::vector<Row> rows_;
  int lineWidth_;
  int lineHeight_;
  int maxCode_;
  bool dragging_ = false;
};

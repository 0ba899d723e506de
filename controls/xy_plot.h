// A plot of point lists over two linear axes, for the transfer curves of the
// dynamics windows: each channel holds points joined by straight lines (cut
// at the plot's edges) and may mark every point. It only shows: the user
// cannot edit it.
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>
#include <vector>

class XYPlot : public QWidget {
  Q_OBJECT
 public:
  struct Trace {
    QColor colour{Qt::white};
    int lineWidth = 1;
    Qt::PenStyle style = Qt::SolidLine;
    bool markers = false;  // a ring on every point
    int markerSize = 5;    // radius in pixels
    int markerPenWidth = 1;
  };

  explicit XYPlot(QWidget* parent = nullptr);

  // An axis runs from its minimum over its span; a span that is not positive
  // is taken as 1. `divisions` grid intervals, each labelled at its start.
  void setXAxis(double minimum, double span, int divisions);
  void setYAxis(double minimum, double span, int divisions);
  void setGridColour(const QColor& colour);

  // Adds an empty channel and returns its number (0, 1, ...).
  int addChannel(const Trace& trace);
  int channelCount() const { return static_cast<int>(channels_.size()); }
  // The operations below ignore a channel number the plot does not have.
  void clearChannel(int channel);
  void addPoint(int channel, double x, double y);
  void setPoints(int channel, const QList<QPointF>& points);
  QList<QPointF> points(int channel) const;

  // Where a value point lies in the widget, and the rectangle the axes span.
  QPointF pixelOf(QPointF value) const;
  QRectF plotArea() const;

  QSize sizeHint() const override { return {360, 305}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Axis {
    double minimum = -100;
    double span = 120;
    int divisions = 6;
  };
  struct Channel {
    Trace trace;
    QList<QPointF> points;
  };
  bool HasChannel(int channel) const { return channel >= 0 && channel < channelCount(); }
  void DrawGrid(QPainter& painter, const QRectF& area) const;

  Axis x_;
  Axis y_;
  QColor grid_{105, 105, 105};
  QColor labels_{Qt::white};
  QColor background_{16, 21, 24};
  std::vector<Channel> channels_;
};

// A bar meter: a range (0..100 unless set), a position clamped into it, and a
// fill coloured by how far it reaches: green, yellow from 70 % of the range,
// red from 90 % (unless other zones are set). Used for the level meters and the transfer progress bar.
// A bar given one fill colour shows its fill solid in that colour instead
// (a limiter indicator, which is either full or empty).
#pragma once

#include <QColor>
#include <QWidget>

class LevelBar : public QWidget {
  Q_OBJECT
 public:
  explicit LevelBar(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

  // A maximum below the minimum is raised to it; the position is clamped.
  void setRange(int minimum, int maximum);
  void setMaximum(int maximum) { setRange(minimum_, maximum); }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }

  // Any value is accepted and clamped into the range.
  void setPosition(int position);
  int position() const { return position_; }

  // One solid colour for the fill; an invalid colour restores the zones.
  void setFillColour(const QColor& colour);
  QColor fillColour() const { return fillColour_; }
  // The zone colours and where the upper two begin (fractions of the range),
  // and the colour of the unlit part.
  void setZones(const QColor& low, const QColor& middle, const QColor& high, double middleFrom,
                double highFrom);
  void setUnlitColour(const QColor& colour);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::Orientation orientation_;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  QColor fillColour_;
  QColor zoneColours_[3] = {{40, 200, 70}, {235, 205, 40}, {230, 50, 40}};
  double middleFrom_ = 0.7;
  double highFrom_ = 0.9;
  QColor unlit_{24, 24, 24};
};

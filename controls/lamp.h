// A round LED: lit in its colour or dark.
#pragma once

#include <QColor>
#include <QWidget>

class Lamp : public QWidget {
  Q_OBJECT
 public:
  explicit Lamp(QWidget* parent = nullptr);

  void setActive(bool active);
  bool isActive() const { return active_; }
  void setColor(const QColor& colour);
  QColor color() const { return colour_; }

  // A fixed 16 by 16 hint; the painted circle follows the widget's real size.
  QSize sizeHint() const override { return {16, 16}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool active_ = false;
  // Green, used until setColor() changes it; a new lamp starts dark.
  QColor colour_{40, 220, 60};
};

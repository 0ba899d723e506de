// A pair of up and down buttons holding an integer position within a range:
// a click moves the position one step (kept within the range) and then
// reports Stepped with the step's direction (+1 up, -1 down, 0 when the
// position stood at that end) and Clicked.
#pragma once

#include <QWidget>

class QToolButton;

class UpDown : public QWidget {
  Q_OBJECT

 public:
  explicit UpDown(QWidget* parent = nullptr);

  void SetRange(int minimum, int maximum);
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Position() const { return position_; }
  void SetPosition(int position);  // kept within the range; no Clicked
  // What a click on the up (+1) or down (-1) button does.
  void Click(int step);

 signals:
  void Stepped(int direction);
  void Clicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
};

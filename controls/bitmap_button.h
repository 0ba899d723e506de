// A flat button drawn by us in five looks: up, hot (pointer over it), down
// (being pressed), stay-down (a toggle button that is on) and disabled.
//
// A toggle button stays down after a click and comes up at the next one.
// Buttons of one parent with the same non-zero group index act as a radio
// group: a click puts the clicked one down and the others up, and a click on
// the button that is already down leaves it down. setDown() changes the state
// from the program without raising clicked().
#pragma once

#include <QAbstractButton>
#include <QColor>

class BitmapButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Look { Up, Hot, Down, StayDown, Disabled };

  explicit BitmapButton(const QString& text = {}, QWidget* parent = nullptr);

  void setToggle(bool toggle);
  bool isToggle() const { return isCheckable(); }

  void setGroupIndex(int groupIndex);
  int groupIndex() const { return groupIndex_; }

  // Whether the button shows as stay-down (on).
  bool isDown() const { return isChecked(); }
  void setDown(bool down);

  // The colour of the stay-down face (a lit mute or polarity button).
  void setStayDownColor(const QColor& colour);

  // The look the button has now.
  Look look() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int groupIndex_ = 0;
  bool hot_ = false;
  QColor stayDownColour_{230, 150, 30};
};

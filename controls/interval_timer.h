// A timer with the semantics the windows are written against: it runs while
// enabled and fires every interval; enabling a running timer again does not
// restart its interval, disabling stops it. A one-shot timer is one whose
// handler disables it.
#pragma once

#include <QObject>
#include <QTimer>

class IntervalTimer : public QObject {
  Q_OBJECT
 public:
  explicit IntervalTimer(int intervalMs, QObject* parent = nullptr);

  // Changing the interval of a running timer starts its wait anew.
  void setInterval(int intervalMs);
  int interval() const { return timer_.interval(); }

  void setEnabled(bool enabled);
  bool isEnabled() const { return timer_.isActive(); }
  // Time left until the next firing; -1 when stopped.
  int remainingMs() const { return timer_.remainingTime(); }
  void start() { setEnabled(true); }
  void stop() { setEnabled(false); }

 signals:
  void fired();

 private:
  QTimer timer_;
};

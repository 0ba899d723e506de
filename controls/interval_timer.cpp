/*
 * Wraps a precise QTimer and forwards each of its timeouts as fired().
 */
#include "controls/interval_timer.h"

IntervalTimer::IntervalTimer(int intervalMs, QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, &IntervalTimer::fired);
}

void IntervalTimer::setInterval(int intervalMs) {
  const bool running = timer_.isActive();
  timer_.setInterval(intervalMs);  // QTimer restarts a running timer itself
  // Starts the timer again should setting the interval have left a running timer stopped.
  if (running && !timer_.isActive()) timer_.start();
}

void IntervalTimer::setEnabled(bool enabled) {
  // When it is already in the asked state, returning keeps a running timer's wait from restarting.
  if (enabled == timer_.isActive()) return;
  if (enabled)
    timer_.start();
  else
    timer_.stop();
}

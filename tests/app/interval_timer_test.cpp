/*
 * Tests IntervalTimer with the Qt event loop running. Calling setEnabled(true) or start() on a
 * running timer keeps its deadline. Stopping it disables it, makes remainingMs -1 and stops it
 * from firing. It keeps firing until a handler calls stop(), and setInterval on a running timer
 * starts the wait again.
 */
#include "controls/interval_timer.h"

#include <gtest/gtest.h>

#include "qt_test_app.h"

namespace {

class IntervalTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { testApp(); }
};

TEST_F(IntervalTimerTest, EnablingARunningTimerAgainKeepsItsDeadline) {
  IntervalTimer timer(5000);
  timer.setEnabled(true);
  serveEvents(30);
  // The 30 ms served beforehand make any restart visible: after re-enabling, remainingMs may only
  // have dropped below this value, never climbed back to 5000.
  const int before = timer.remainingMs();
  timer.setEnabled(true);
  timer.start();
  EXPECT_TRUE(timer.isEnabled());
  EXPECT_LE(timer.remainingMs(), before);
}

TEST_F(IntervalTimerTest, DisablingStopsItAndItNeverFires) {
  IntervalTimer timer(20);
  int fired = 0;
  QObject::connect(&timer, &IntervalTimer::fired, [&] { ++fired; });
  timer.start();
  timer.stop();
  EXPECT_FALSE(timer.isEnabled());
  EXPECT_EQ(timer.remainingMs(), -1);
  serveEvents(80);
  EXPECT_EQ(fired, 0);
}

TEST_F(IntervalTimerTest, RunsPeriodicallyUntilAHandlerStopsIt) {
  IntervalTimer periodic(10);
  int ticks = 0;
  QObject::connect(&periodic, &IntervalTimer::fired, [&] { ++ticks; });
  periodic.start();
  EXPECT_TRUE(waitUntil([&] { return ticks >= 3; }, 5000));

  IntervalTimer oneShot(10);
  int shots = 0;
  QObject::connect(&oneShot, &IntervalTimer::fired, [&] {
    ++shots;
    oneShot.stop();
  });
  oneShot.start();
  EXPECT_TRUE(waitUntil([&] { return shots == 1; }, 5000));
  serveEvents(60);
  EXPECT_EQ(shots, 1);
  EXPECT_FALSE(oneShot.isEnabled());
}

TEST_F(IntervalTimerTest, NewIntervalOfARunningTimerStartsItsWaitAnew) {
  IntervalTimer timer(50);
  timer.start();
  timer.setInterval(5000);
  EXPECT_TRUE(timer.isEnabled());
  // Only 50 ms were left on the old interval, so a value above 1000 shows the 5000 ms wait was
  // counted from the setInterval call.
  EXPECT_GT(timer.remainingMs(), 1000);
}

}  // namespace

// One QApplication for a whole test program, and event-loop waits for tests
// that run timers or sockets. testApp() creates the application on first use;
// it lives until the program ends (the platform comes from QT_QPA_PLATFORM,
// offscreen under ctest).
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <functional>

inline QApplication& testApp() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
    return *existing;
  static int argc = 1;
  static char name[] = "tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Serves events until `done` holds or `timeoutMs` has passed; true if it held.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() >= timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Serves events for `ms` milliseconds.
inline void serveEvents(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

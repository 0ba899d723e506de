// What the lock setup dialog does, apart from its widgets: OK sends the
// password, which locks the processor, and the disconnect command; 100 ms
// later it starts the main window's disconnect timer and finishes. Cancel
// sends nothing.
#pragma once

#include <QObject>
#include <QString>

#include "controls/interval_timer.h"

class MainWindowServices;

class LockSetupFlow : public QObject {
  Q_OBJECT
 public:
  explicit LockSetupFlow(MainWindowServices& services, QObject* parent = nullptr);

  void submit(const QString& typed);
  void cancel();
  bool isClosing() const { return close_.isEnabled(); }

 signals:
  void finished();

 private:
  MainWindowServices& services_;
  IntervalTimer close_{100};
};

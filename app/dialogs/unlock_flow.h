// What the unlock dialog does, apart from its widgets: submit the password,
// poll every 100 ms for the processor's verdict, and then go on with the
// connection, let the user try again, or end the connection.
//
//   idle --submit--> waiting --verdict 1--> 100 ms --> asks for the preset
//                                                        flags, finished
//                           --verdict 0--> "Password Error!!" --> idle
//                           --31st poll still waiting--> "Check Time Out!"
//                                                        --> cancelled
//   any state --cancel--> disconnect sent, disconnect timer started, finished
//
// Cancel stops both timers, so nothing of a cancelled dialog fires later.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "controls/interval_timer.h"

class DialogService;
class MainWindowServices;

class UnlockFlow : public QObject {
  Q_OBJECT
 public:
  static constexpr uint8_t kWaiting = 255;
  static constexpr int kMaxPolls = 30;

  UnlockFlow(MainWindowServices& services, DialogService& dialogs, QObject* parent = nullptr);

  // The dialog has opened: idle, nothing pending.
  void begin();
  // OK (or Enter in the edit) with the typed text.
  void submit(const QString& typed);
  // Cancel, the close box, or a time-out.
  void cancel();
  // The verdict of a password reply; acted on at the next poll.
  void setCheckResult(uint8_t verdict) { verdict_ = verdict; }

  bool isActive() const { return active_; }
  bool isPolling() const { return check_.isEnabled(); }
  bool isProceeding() const { return proceed_.isEnabled(); }
  int polls() const { return polls_; }

 signals:
  // A wrong password was reported: the edit shows "****" again, selected.
  void passwordRejected();
  // The dialog's work is over (accepted or cancelled): it closes.
  void finished();

 private:
  void poll();
  void proceed();

  MainWindowServices& services_;
  DialogService& dialogs_;
  IntervalTimer check_{100};
  IntervalTimer proceed_{100};
  int8_t polls_ = 0;
  uint8_t verdict_ = kWaiting;
  bool active_ = false;
};

/*
 * Drives the unlock dialog with two 100 ms timers: check_ polls for the verdict that
 * setCheckResult stores, and proceed_ delays the step after an accepted password. active_ guards
 * proceed and cancel, so each run started by begin finishes at most once.
 */
#include "app/dialogs/unlock_flow.h"

#include "app/dialog_service.h"
#include "app/dialogs/lock_password.h"
#include "editors/main_window_services.h"
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"

UnlockFlow::UnlockFlow(MainWindowServices& services, DialogService& dialogs, QObject* parent)
    : QObject(parent), services_(services), dialogs_(dialogs) {
  connect(&check_, &IntervalTimer::fired, this, &UnlockFlow::poll);
  connect(&proceed_, &IntervalTimer::fired, this, &UnlockFlow::proceed);
}

void UnlockFlow::begin() {
  check_.stop();
  proceed_.stop();
  polls_ = 0;
  verdict_ = kWaiting;
  active_ = true;
}

void UnlockFlow::submit(const QString& typed) {
  if (!active_) return;
  const CM_MCS_PASS_SUBMIT record(services_.deviceId(), 0, lockPasswordBytes(typed));
  // A verdict garbled on the way brings the password again.
  services_.sendAwaited(record, 1);
  // Each submit restarts the count, so a new password gets the full 30 polls.
  polls_ = 0;
  verdict_ = kWaiting;
  check_.start();
}

void UnlockFlow::poll() {
  ++polls_;
  // Stopped first, and only the waiting case restarts it, so any verdict ends the polling.
  check_.stop();
  switch (verdict_) {
    case 0:
      dialogs_.showMessage("Password Error!!", [this] {
        if (active_) emit passwordRejected();
      });
      break;
    case 1:
      proceed_.start();
      break;
    case kWaiting:
      // Polls are counted before this test, so the time-out message comes on the 31st poll.
      if (polls_ > kMaxPolls)
        dialogs_.showMessage("Check Time Out!", [this] { cancel(); });
      else
        check_.start();
      break;
    default:
      break;  // an unknown verdict ends the polling
  }
}

void UnlockFlow::proceed() {
  proceed_.stop();
  if (!active_) return;
  active_ = false;
  // The state read starts here: its first reply is awaited like the others.
  services_.sendAwaited(CM_MCS_CMD(services_.deviceId(), CMD_GET_PRESET_FLAGS), 0);
  emit finished();
}

void UnlockFlow::cancel() {
  // The timers stop even when the flow is inactive, so a pending poll or proceed cannot fire after
  // a cancel.
  check_.stop();
  proceed_.stop();
  if (!active_) return;
  active_ = false;
  services_.sendCommand(CM_MCS_CMD(services_.deviceId(), CMD_DISCONNECT), 1);
  services_.startDisconnectTimer();
  emit finished();
}

/*
 * Sends the lock password and the disconnect command on submit, then lets the close_ timer end the
 * flow after its interval. While that timer runs, further submits and cancels are ignored.
 */
#include "app/dialogs/lock_setup_flow.h"

#include "app/dialogs/lock_password.h"
#include "editors/main_window_services.h"
#include "device/cm_mcs_records.h"
#include "device/command_codes.h"

LockSetupFlow::LockSetupFlow(MainWindowServices& services, QObject* parent)
    : QObject(parent), services_(services) {
  connect(&close_, &IntervalTimer::fired, this, [this] {
    // The timer is stopped first, so it fires once per submit.
    close_.stop();
    services_.startDisconnectTimer();
    emit finished();
  });
}

void LockSetupFlow::submit(const QString& typed) {
  if (close_.isEnabled()) return;  // already locking
  const uint8_t id = services_.deviceId();
  services_.sendCommand(CM_MCS_SET_LOCK(id, lockPasswordBytes(typed)), 1);
  services_.sendCommand(CM_MCS_CMD(id, CMD_DISCONNECT), 1);
  close_.start();
}

void LockSetupFlow::cancel() {
  if (close_.isEnabled()) return;  // the lock is on its way; the disconnect follows
  emit finished();
}

// What the editor windows and dialogs need from the main window, as a small
// interface so that they don't depend on the main window's class. The main
// window implements it; tests implement it with a recording fake.
#pragma once

#include <QString>
#include <cstdint>

class LCmd;
class LUnitControl;

class MainWindowServices {
 public:
  virtual ~MainWindowServices() = default;

  // Encodes the record and hands it to the active transport. Queue flag 1
  // appends; 0 replaces a still-queued frame with the same command code.
  // Without a transport the record is dropped silently.
  virtual void sendCommand(const LCmd& record, int queueFlag) = 0;

  // The device ID written into every record (1..254).
  virtual uint8_t deviceId() const = 0;

  // The text of a `SID_` key in the current language.
  virtual QString languageText(const char* key) const = 0;

  // The device model, one for the whole run.
  virtual LUnitControl& unitControl() = 0;

  // Starts the main window's one-shot disconnect timer; when it fires the
  // main window drops the connection.
  virtual void startDisconnectTimer() = 0;
};

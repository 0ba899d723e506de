// What the editor windows and dialogs need from the main window, as a small
// interface so that they don't depend on the main window's class. The main
// window implements it; tests implement it with a recording fake.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>
#include <cstdint>

class LCmd;
class LUnitControl;

// The fields setCompParam and setGateParam change. A threshold value is the
// slider value: the code stored is value + 180.
enum CompField { kCompThreshold = 0, kCompAttack = 1, kCompRelease = 2, kCompRatio = 3, kCompKnee = 4 };
enum GateField { kGateThreshold = 0, kGateAttack = 1, kGateRelease = 2, kGateHold = 3 };

class MainWindowServices {
 public:
  virtual ~MainWindowServices() = default;

  // Encodes the record and hands it to the active transport. Queue flag 1
  // appends; 0 replaces a still-queued frame with the same command code.
  // Without a transport the record is dropped silently.
  virtual void sendCommand(const LCmd& record, int queueFlag) = 0;
  // The same for a request whose reply a flow waits for: a reply to it that
  // comes back unusable (another code than the one it is answered with, or
  // data with a check byte that does not fit) sends the request again, and
  // when that keeps happening the link counts as lost.
  virtual void sendAwaited(const LCmd& record, int queueFlag) = 0;

  // The device ID written into every record (1..254).
  virtual uint8_t deviceId() const = 0;

  // The text of a `SID_` key in the current language.
  virtual QString languageText(const char* key) const = 0;

  // The device model, one for the whole run.
  virtual LUnitControl& unitControl() = 0;

  // Where the main window's contents stand on the screen (without the window
  // frame): an editor window opens centred on them the first time it is shown.
  virtual QRect mainWindowArea() const = 0;
  // What the window manager's frame adds around the main window's contents
  // (none when it draws no frame). A window not yet framed takes it for its
  // own: the same window manager frames the editor windows alike.
  virtual QMargins mainWindowFrameMargins() const = 0;

  // Starts the main window's one-shot disconnect timer; when it fires the
  // main window drops the connection.
  virtual void startDisconnectTimer() = 0;

  // --- What the editor windows use of the link groups -----------------------
  // The send-suppress flag: set while windows are filled from the model,
  // while linked strips are mirrored and while a preset file is loaded.
  virtual bool uiSync() const = 0;
  // The link mask of ch's group (over ch's side).
  virtual int linkGroupMask(int ch) const = 0;
  // Mark the editor windows of ch's link group (ch's own included) so that
  // they reload from the model when next activated. Nothing is stored or sent.
  virtual void flagLinkedInputPeqs(int inputCh) = 0;
  virtual void flagLinkedGates(int inputCh) = 0;
  virtual void flagLinkedOutputPeqs(int outputCh) = 0;
  virtual void flagLinkedComps(int outputCh) = 0;
  // Replace one field of a channel's compressor or gate record and store it
  // for the link group (which sends it); nothing at all while uiSync() holds.
  // A threshold is passed as the slider value (code - 180).
  virtual void setCompParam(int outputCh, int field, int value) = 0;
  virtual void setGateParam(int inputCh, int field, int value) = 0;

  // Opens the EQ-reset confirmation for the EQ window of `channel`; OK
  // resets that window's bands.
  virtual void openEqResetDialog(int channel) = 0;
};

// What the preset-file and unit-file workflows need from the main window
// beyond its common services (sending, texts, the model, the disconnect
// timer) and its dialogs. Each operation is one member or timer of the main
// window.
#pragma once

class FileWorkflowHost {
 public:
  virtual ~FileWorkflowHost() = default;

  // A processor is connected (TfmMain::Connected).
  virtual bool isConnected() const = 0;
  // The send-suppress flag (TfmMain::UiSync).
  virtual void setUiSync(bool on) = 0;
  // The active transport's reply time-out; nothing without a transport.
  virtual void setTimeOut(int ms) = 0;
  // A transfer is over: the reply time-out the link had once online again.
  virtual void restoreOnlineTimeOut() = 0;
  // Starts or stops level polling (tmInLevelDet).
  virtual void setLevelPolling(bool on) = 0;
  // Every meter back to empty.
  virtual void resetMeters() = 0;
  // Every window from the model, with sending suppressed.
  virtual void refreshAll() = 0;
  // TfmMain::TransferMode: what the next CMD_SYNC reply and plain ACKs mean.
  virtual int transferMode() const = 0;
  virtual void setTransferMode(int mode) = 0;
  // TfmMain::AckState: what the next CMD_ACK advances.
  virtual void setAckState(int state) = 0;
  // TfmMain::UploadCursor: the preset number the stored-preset read starts at.
  virtual void setUploadCursor(int presetNumber) = 0;
  // The main window takes input (and the focus, when enabled) or not.
  virtual void setMainWindowEnabled(bool enabled) = 0;
  // Runs input A's mute-button handler as if the button were clicked: the
  // mute state the refreshed button shows is stored and sent.
  virtual void resendInputAMute() = 0;
  // A reply came, garbled on the way, in place of the one the transfer waits
  // for: the awaited request goes again, and after a few such replies in a
  // row the link counts as lost.
  virtual void unusableReply() = 0;
};

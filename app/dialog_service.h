// The modal dialogs of the main window, reached through one small interface.
//
// Every dialog is asynchronous: the call opens it and returns at once, and the
// answer comes back later through the callback. Nothing here runs a nested
// event loop (no QDialog::exec), so the whole connection and transfer
// workflow can run offscreen in a test with a scripted answerer in place of
// the real windows.
//
//   WidgetDialogService   (app/widget_dialog_service.h): opens the real
//                         windows non-blocking (QDialog::open) and answers
//                         when the user closes them.
//   ScriptedDialogService (app/scripted_dialog_service.h): records what was
//                         shown and answers as the test told it to.
//
// Callbacks are always invoked later from the event loop, never from inside
// the call that opened the dialog, so a caller may open a dialog from a reply
// handler and finish its own work before the answer arrives.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "app/startup_windows.h"

class QWidget;

class DialogService {
 public:
  using Closed = std::function<void()>;
  using Answer = std::function<void(bool confirmed)>;

  virtual ~DialogService() = default;

  // Creates the service's window `which`, if it has one, at its place in the
  // program's start-up order; null otherwise. A service without windows of
  // its own creates nothing.
  virtual QWidget* createWindow(const StartupWindow& which) {
    (void)which;
    return nullptr;
  }

  // The information window: `text` in its message label, one OK button.
  // `onClosed` runs when the user has closed it (OK or the close box).
  virtual void showInformation(const QString& text, Closed onClosed = {}) = 0;

  // A message box with an OK button ("Password Error!!", "Check Time Out!",
  // "READ ERROR: ..."). `onClosed` runs when it is closed.
  virtual void showMessage(const QString& text, Closed onClosed = {}) = 0;

  // The quit confirmation. `onAnswer(true)` after OK; `onAnswer(false)` after
  // Cancel or the close box. Acting on the answer (ending the connection,
  // setting the quit-confirmed flag, closing the main window) is the caller's.
  // Asked again while still open, the same dialog stays up and the newer
  // callback replaces the older one.
  virtual void confirmExit(Answer onAnswer) = 0;

  // The lock setup. The dialog does its whole job itself through the main
  // window's services: on OK it sends the lock password and the disconnect
  // command, and 100 ms later starts the main window's disconnect timer and
  // closes. Cancel sends nothing.
  virtual void openLockSetup() = 0;

  // The unlock dialog shown while connecting to a locked processor. It sends
  // the password itself and polls for the verdict every 100 ms; accepted, it
  // asks for the preset flags (which goes on with the state read) and closes;
  // cancelled or timed out, it sends the disconnect command and starts the
  // main window's disconnect timer. Opening it while it is open does nothing.
  virtual void openUnlock() = 0;

  // The processor's verdict on the last submitted password (the second
  // payload byte of a password reply of kind 0): 1 accepted, 0 wrong. Acted
  // on at the dialog's next poll; ignored when no dialog is waiting.
  virtual void setUnlockVerdict(uint8_t verdict) = 0;

  // The progress window of a transfer. `progressStart` sets the status text,
  // position 0 and the maximum, and opens the window after `showDelayMs`
  // (0 = at once). `progressEnd` closes it; if the delay has not yet run
  // out, the window never opens. Both are safe to call in any state.
  virtual void progressStart(const QString& status, int maximum, int showDelayMs) = 0;
  virtual void progressSetPosition(int position) = 0;
  virtual void progressEnd() = 0;
};

// Opens a window application-modal without a nested event loop: the call
// returns at once and the window's own signals report how it was closed.
//
// A window that blocks the program stands on another window (its transient
// parent): the window manager keeps it above that window and minimises and
// restores the two together. Left on its own, it could be minimised by
// itself, and the program would be left on the screen taking no input, with
// nothing to close.
#pragma once

class QWidget;

// The program's main window, which the blocking windows of openModal stand
// on; while it is shown, no blocking window stays minimised. Until it is
// set (or once it is gone), blocking windows stand on nothing.
void setMainWindowForModals(QWidget* mainWindow);

// Opens `window` modally above the main window, where it opens without one
// (a dialog centred on the screen).
void openModal(QWidget* window);

// Opens `window` modally above `opener`, centred on it. When the opener also
// stays on top of other windows (the connect dialog does), the window takes
// that hint too, or a manager that stacks by layer first would put it
// underneath and the program would seem frozen. Only the stacking is tied to
// the opener: no parent, so the opener's enabled state and lifetime do not
// reach it.
void openModalAbove(QWidget* window, QWidget* opener);

// What the X server itself says about a window, beside what Qt believes:
// where the window and the frame the window manager put around it are, and
// whether a window manager runs at all. Uses the application's own X
// connection, so every request made through Qt before is answered first.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// True when the application runs on an X server (Qt's xcb platform).
bool OnXServer();

// True when a window manager announces itself on the root window
// (_NET_SUPPORTING_WM_CHECK), as an EWMH window manager does once it
// manages the screen.
bool WindowManagerRunning();

// A window as the X server has it, in screen coordinates. All empty for a
// window not created.
struct XWindowView {
  QRect contents;  // the window itself
  // Its top-level ancestor, border included: the frame the window manager
  // reparented it into. Empty while nobody has.
  QRect frame;
  // What the window manager says its frame adds around the window
  // (_NET_FRAME_EXTENTS); none until it has framed the window.
  QMargins extents;
};
XWindowView ViewOnXServer(const QWidget& window);

// Asks the window manager to move the window to `topLeft`, the way a pager
// does for the user (_NET_MOVERESIZE_WINDOW), not as the program's own
// request. The point is read by the window's own gravity: its frame's corner
// or its contents'.
void MoveAsTheUser(const QWidget& window, QPoint topLeft);

// The state the window manager gives a window (WM_STATE): Withdrawn until it
// manages the window, then Normal while shown and Iconic while minimised.
enum class XWindowState { Withdrawn, Normal, Iconic };
XWindowState StateOnXServer(const QWidget& window);

// Whether the frame of `upper` stands above the frame of `lower` among the
// windows on the screen (both shown and framed).
bool StackedAbove(const QWidget& upper, const QWidget& lower);

// What the user asks of the window manager through a window's title bar or
// a task bar, sent as such a program does rather than as the window's own
// request: minimise it (its minimise button), restore and activate it (its
// task-bar entry), close it (its close box).
void MinimiseAsTheUser(const QWidget& window);
void RestoreAsTheUser(const QWidget& window);
void CloseAsTheUser(const QWidget& window);

// Opens a window application-modal without a nested event loop: the call
// returns at once and the window's own signals report how it was closed.
#pragma once

#include <QWidget>
#include <QWindow>

inline void openModal(QWidget* window) {
  if (!window->isVisible()) window->setWindowModality(Qt::ApplicationModal);
  window->show();
  window->raise();
  window->activateWindow();
}

// Opens `window` modally above `opener`. A window manager keeps a window
// above the one it is transient for; when the opener also stays on top of
// other windows (the connect dialog does), the window takes that hint too,
// or a manager that stacks by layer first would put it underneath and the
// program would seem frozen. Only the stacking is tied to the opener: no
// parent, so the opener's enabled state and lifetime do not reach it.
inline void openModalAbove(QWidget* window, QWidget* opener) {
  QWidget* top = opener ? opener->window() : nullptr;
  if (!window->isVisible()) {
    const bool onTop = top && top->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
      window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->winId();  // the native window, to carry the transient parent
    if (top) top->winId();
    window->windowHandle()->setTransientParent(top ? top->windowHandle() : nullptr);
  }
  openModal(window);
}

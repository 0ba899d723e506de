// Opens a window application-modal without a nested event loop: the call
// returns at once and the window's own signals report how it was closed.
#pragma once

#include <QWidget>

inline void openModal(QWidget* window) {
  if (!window->isVisible()) window->setWindowModality(Qt::ApplicationModal);
  window->show();
  window->raise();
  window->activateWindow();
}

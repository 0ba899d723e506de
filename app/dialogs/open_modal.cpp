#include "app/dialogs/open_modal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Lives with the main window. Some window managers still minimise a
// transient window by itself, or restore its parent without it; then a
// blocking window would be gone while the main window is shown and takes no
// input. So whenever the main window or a blocking window changes state, a
// blocking window left minimised while the main window is shown is shown
// again.
class ModalGuard : public QObject {
 public:
  explicit ModalGuard(QWidget& mainWindow) : QObject(&mainWindow), main_(mainWindow) {}

  QWidget& mainWindow() const { return main_; }

  // Watches the state of `window` and of the main window, once each.
  void watch(const QWidget& window) {
    watchOnce(window);
    watchOnce(main_);
  }

 private:
  void watchOnce(const QWidget& widget) {
    if (QWindow* native = widget.windowHandle())
      connect(native, &QWindow::windowStateChanged, this, &ModalGuard::stateChanged,
              Qt::UniqueConnection);
  }

  // Checked once the window manager's other changes have come in: it
  // minimises and restores a window and its transients one by one.
  void stateChanged() {
    if (checkPending_) return;
    checkPending_ = true;
    QTimer::singleShot(0, this, [this] {
      checkPending_ = false;
      showMinimisedBlockingWindows();
    });
  }

  void showMinimisedBlockingWindows() {
    if (!main_.isVisible() || main_.isMinimized()) return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible() || !window->isMinimized() ||
          window->windowModality() != Qt::ApplicationModal)
        continue;
      window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
      window->raise();
      window->activateWindow();
    }
  }

  QWidget& main_;
  bool checkPending_ = false;
};

QPointer<ModalGuard>& Guard() {
  static QPointer<ModalGuard> guard;
  return guard;
}

QWindow* NativeWindow(QWidget& widget) {
  widget.winId();
  return widget.windowHandle();
}

void ShowModal(QWidget& window) {
  if (!window.isVisible()) {
    window.setWindowModality(Qt::ApplicationModal);
    // Closed while minimised (a transfer that ended with the program
    // minimised), a window may keep that state and open minimised.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  }
  window.show();
  window.raise();
  window.activateWindow();
  if (ModalGuard* guard = Guard()) guard->watch(window);
}

}  // namespace

void setMainWindowForModals(QWidget* mainWindow) {
  delete Guard();
  Guard() = mainWindow ? new ModalGuard(*mainWindow) : nullptr;
}

void openModal(QWidget* window) {
  if (!window->isVisible()) {
    QWindow* own = NativeWindow(*window);
    own->setTransientParent(nullptr);
    if (ModalGuard* guard = Guard();
        guard && &guard->mainWindow() != window && guard->mainWindow().isVisible()) {
      // Qt centres a dialog on its transient parent; this one opens where it
      // does without one. So the parent is set once Qt has placed the window
      // and before it asks the window system to show it, which is when the
      // window manager learns what the window stands on.
      QObject::connect(
          own, &QWindow::visibleChanged, window,
          [own, below = QPointer<QWindow>(NativeWindow(guard->mainWindow()))](bool visible) {
            if (visible) own->setTransientParent(below);
          },
          Qt::SingleShotConnection);
    }
  }
  ShowModal(*window);
}

void openModalAbove(QWidget* window, QWidget* opener) {
  QWidget* top = opener ? opener->window() : nullptr;
  if (!window->isVisible()) {
    const bool onTop = top && top->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
      window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    NativeWindow(*window)->setTransientParent(top ? NativeWindow(*top) : nullptr);
  }
  ShowModal(*window);
}

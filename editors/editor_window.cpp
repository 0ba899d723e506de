#include "editors/editor_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "editors/first_placement.h"
#include "editors/main_window_services.h"
#include "model_config.h"

EditorWindow::EditorWindow(MainWindowServices& services, int channel, QWidget* parent)
    : BuiltOnFirstShow<QWidget>(parent, Qt::Window), services_(services), channel_(channel) {}

void EditorWindow::UpdateLanguage() {
  setWindowTitle(Caption());
  if (IsBuilt()) ApplyLanguage();
}

void EditorWindow::LoadFromUnitControl(LUnitControl& model) {
  if (IsBuilt()) {
    LoadControls(model);
    return;
  }
  loadDue_ = true;
  KeepLoad(model);
}

void EditorWindow::BuildContents() {
  BuildControls();
  ApplyLanguage();
  if (loadDue_) {
    loadDue_ = false;
    LoadKept(services_.unitControl());
  }
}

QString EditorWindow::ChannelName(int channel) {
  if (channel < 0 || channel >= model::kChannelCount) return {};
  if (channel < model::kInputCount) return QStringLiteral("In") + QChar('A' + channel);
  return QStringLiteral("Out") + QString::number(channel - model::kInputCount + 1);
}

void EditorWindow::ShowToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void EditorWindow::showEvent(QShowEvent* event) {
  BuiltOnFirstShow<QWidget>::showEvent(event);
  // A show from the window system (a window brought back from an icon) is
  // not an opening.
  if (placed_ || event->spontaneous()) return;
  placed_ = true;
  const QRect main = services_.mainWindowArea();
  QWindow* const window = windowHandle();
  if (main.isEmpty() || !window) return;
  // Contents over contents: the two windows wear the same decoration. A
  // window manager frames a window only when it is first mapped, after this:
  // until then the window's own frame reads as none, and the main window's
  // stands in for it.
  const QMargins own = window->frameMargins();
  const QMargins margins = own.isNull() ? services_.mainWindowFrameMargins() : own;
  // A main window partly off its screen would take a window centred on it
  // off the screen too: the window stays on the main window's screen.
  const QScreen* screen = QGuiApplication::screenAt(main.center());
  if (!screen) screen = this->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  const QPoint corner = FirstOpeningFrame(size(), margins, main, available).topLeft();
  // The corner is asked for as the frame's (north-west gravity): given as the
  // contents' (static gravity, all move() asks for), it would hang the frame's
  // title bar and border off the area. It is asked for even when the window
  // already stands there, as a new window stands at (0, 0): move() alone then
  // asks for nothing, and the window manager puts the window where it likes.
  // move() comes first so that the widget knows its new position and showing
  // it does not ask for the old one again.
  move(corner);
  window->setFramePosition(corner);
}

QString EditorWindow::text(const char* key) const { return services_.languageText(key); }

bool EditorWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && needsReload_) {
    needsReload_ = false;
    // An active window is a shown one: it has (or now makes) its controls,
    // and the reload reaches them.
    EnsureBuilt();
    LoadFromUnitControl(services_.unitControl());
  }
  return QWidget::event(event);
}

#include "editors/editor_window.h"

#include <QEvent>
#include <QShowEvent>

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
  if (main.isEmpty()) return;
  // Contents over contents: the two windows wear the same decoration. Until
  // the window system has told this window its frame, the frame counts as
  // none and the window system places the contents where the frame would go.
  QRect area = geometry();
  area.moveCenter(main.center());
  move(area.topLeft() - (geometry().topLeft() - frameGeometry().topLeft()));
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

// The main window online with its menu bar and command buttons, and each
// shown menu opened below its title, in English and in Chinese, as PNG files:
//   menu-shot-4x8 [folder]
// writes editor-4x8-menu-en.png (the window), editor-4x8-menu-en-File.png,
// ... -Setting, -LanguageSel, -Help, and the same with -zh.
// Run it in the loopback-only namespace with QT_QPA_PLATFORM=offscreen.
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "app/main_menu.h"
#include "window_shot.h"

namespace {

// The window with `menu` opened below its title on the menu bar.
bool SaveWithMenu(TfmMain& main, QMenu& menu, const QString& path) {
  QMenuBar* bar = main.menuBar();
  const QRect title = bar->actionGeometry(menu.menuAction());
  menu.popup(bar->mapToGlobal(title.bottomLeft()));
  serveEvents(100);
  QPixmap window = main.grab();
  const QPixmap opened = menu.grab();
  const QPoint at = bar->mapTo(&main, title.bottomLeft());
  // The menu may reach below the window: the picture grows to hold it.
  QPixmap picture(window.width(), std::max(window.height(), at.y() + opened.height()));
  picture.fill(Qt::darkGray);
  QPainter painter(&picture);
  painter.drawPixmap(0, 0, window);
  painter.drawPixmap(at, opened);
  painter.end();
  menu.hide();
  const bool ok = picture.save(path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testApp();
  const QString prefix = window_shot::OutputFolder(argc, argv) + "/" + model::kProgramName + "-menu";

  SimulatedProcessor sim(*SimModel::FromName(model::kBuildName));
  window_shot::PrepareProcessor(sim);
  SimTcpServer tcp(sim);
  if (!tcp.Start("127.0.0.1", 0)) return 1;
  TfmMain main(window_shot::ConfigFor(tcp.Port()));
  main.show();
  if (!window_shot::WaitMetersLive(main)) return 1;

  bool ok = true;
  for (const char* language : {"en", "zh"}) {
    if (QString(language) == "zh") {
      main.findChild<QAction*>("ChineseSimplified")->trigger();
      serveEvents(400);
    }
    const QString base = prefix + "-" + language;
    ok = window_shot::Save(main, base + ".png") && ok;
    for (const char* name : {"File", "Setting", "LanguageSel", "Help"})
      ok = SaveWithMenu(main, *main.Menu().Submenu(name), base + "-" + name + ".png") && ok;
  }
  return ok ? 0 : 1;
}

// Reaching the main window's menu as a user does: a click on the menu bar,
// then on the item of the menu that opens.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/fm_main.h"
#include "app/main_menu.h"
#include "qt_test_app.h"

// Clicks the item `item` of the bar menu `menu` (File, Setting, Help, ...);
// with no item, clicks the bar entry itself (About). False when the menu did
// not open or the item is not shown.
inline bool ClickMenu(TfmMain& main, const char* menu, const char* item = nullptr) {
  QMenuBar* bar = main.menuBar();
  QAction* entry = main.Menu().Item(menu);
  if (!entry || !entry->isVisible()) return false;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
  if (!item) return true;
  QMenu* popup = main.Menu().Submenu(menu);
  QAction* action = main.Menu().Item(item);
  if (!popup || !action || !action->isVisible()) return false;
  if (!waitUntil([&] { return popup->isVisible(); }, 2000)) return false;
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
  return waitUntil([&] { return !popup->isVisible(); }, 2000);
}

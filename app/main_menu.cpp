/*
 * Builds the main window's menu bar in one pass and keeps lookups by component name of every
 * action and submenu, plus the list of captions to translate again. Each Add helper creates its
 * entry with an empty caption, registers it through Keep and sets its visibility; the
 * constructor's final UpdateLanguage then fills every registered caption from the language table.
 * The language menu is built by LanguageMenu and only registered here, and its captions are
 * refreshed through its own UpdateLanguage.
 */
#include "app/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/language_menu.h"
#include "app/language_table.h"

namespace {
constexpr bool kShown = true;
constexpr bool kHidden = false;
}  // namespace

MainMenu::MainMenu(QMenuBar& bar, LanguageTable& table, std::function<void()> applyLanguage)
    : QObject(&bar), table_(table) {
  QMenu* file = AddMenu(bar, "File", "SID_FILE", kShown);
  AddItem(file, "Open", "SID_OPEN", kShown);
  AddItem(file, "Save", "SID_SAVE", kShown);
  file->addSeparator();
  AddItem(file, "Upload", "SID_UPLOAD", kShown);
  AddItem(file, "Download", "SID_DOWNLOAD", kShown);
  AddItem(file, "FactoryDefault", "SID_RETRUN_FACTORY", kHidden);
  file->addSeparator();
  AddItem(file, "Exit", "SID_EXIT", kShown);

  // Link and copy are reached through the command buttons only.
  AddBarItem(bar, "Link", "SID_LINK", kHidden);
  AddBarItem(bar, "Copy", "SID_COPY", kHidden);

  QMenu* setting = AddMenu(bar, "Setting", "SID_SETTING", kShown);
  AddItem(setting, "SettingID", "SID_SET_ID", kHidden);
  AddItem(setting, "NetworkSetup", "SID_SET_NETWORK", kShown);
  AddItem(setting, "ChNameList", "SID_CH_NAME_LIST", kShown);
  AddItem(setting, "TestTone", "SID_TEST_TONE", kShown);
  AddItem(setting, "Lock", "SID_LOCK", kShown);

  languages_ = new LanguageMenu(bar, table_, std::move(applyLanguage));
  menus_.insert("LanguageSel", languages_->Menu());
  // A null key keeps the language menu out of captions_, since LanguageMenu captions it.
  Keep(languages_->Menu()->menuAction(), "LanguageSel", nullptr);

  QMenu* help = AddMenu(bar, "Help", "SID_HELP", kShown);
  AddItem(help, "Rs232Code", "SID_RS232_CODE", kShown);
  AddItem(help, "LockSetup", "SID_LOCK_SETUP", kHidden);

  AddBarItem(bar, "BlockDiagram", "SID_BLOCK", kHidden);

  // Worded by the connection workflow (Connect / Disconnect), not here.
  QMenu* connect = AddMenu(bar, "Connect", nullptr, kHidden);
  connect->setTitle(table_.GetLanguageText("SID_CONNECT"));
  AddItem(connect, "Connected", nullptr, kHidden)->setText(table_.GetLanguageText("SID_CONNECT"));
  AddItem(connect, "ConnectHelp", "SID_CONNECT_HELP", kHidden);

  AddBarItem(bar, "About", "SID_ABOUT", kShown);
  // Must run after languages_ is created, because UpdateLanguage dereferences it.
  UpdateLanguage();
}

void MainMenu::Keep(QAction* action, const char* name, const char* key) {
  action->setObjectName(name);
  // Inserting a name that is already present replaces the earlier action under that name.
  items_.insert(name, action);
  if (key) captions_.push_back({action, key});
}

QMenu* MainMenu::AddMenu(QMenuBar& bar, const char* name, const char* key, bool shown) {
  QMenu* menu = bar.addMenu(QString());
  menu->setObjectName(name);
  menus_.insert(name, menu);
  Keep(menu->menuAction(), name, key);
  // Hiding the menu's action hides its entry on the bar while the menu itself stays reachable
  // through Submenu.
  menu->menuAction()->setVisible(shown);
  return menu;
}

QAction* MainMenu::AddItem(QMenu* menu, const char* name, const char* key, bool shown) {
  QAction* item = menu->addAction(QString());
  Keep(item, name, key);
  item->setVisible(shown);
  return item;
}

QAction* MainMenu::AddBarItem(QMenuBar& bar, const char* name, const char* key, bool shown) {
  QAction* item = bar.addAction(QString());
  Keep(item, name, key);
  item->setVisible(shown);
  return item;
}

// Unknown names give null rather than inserting an entry.
QAction* MainMenu::Item(const QString& name) const { return items_.value(name, nullptr); }

QMenu* MainMenu::Submenu(const QString& name) const { return menus_.value(name, nullptr); }

void MainMenu::UpdateLanguage() {
  for (const Caption& caption : captions_)
    caption.action->setText(table_.GetLanguageText(QString::fromLatin1(caption.key)));
  languages_->UpdateLanguage();
}

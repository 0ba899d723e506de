// The main window's menu bar, in its order: File, the hidden Link and Copy
// items, Setting, the language menu, Help, the hidden BlockDiagram item and
// Connect menu, About. Every item carries its component name (Open, Save,
// NetworkSetup, ...) as object name and is found by it; every caption comes
// from the language table by its SID_ key and is looked up again on a
// language switch. Items that exist but are never shown are hidden. What an
// item does is the main window's to connect.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class LanguageMenu;
class LanguageTable;
class QAction;
class QMenu;
class QMenuBar;

class MainMenu : public QObject {
  Q_OBJECT
 public:
  // Builds the menu into `bar`; `applyLanguage` re-captions every window
  // after a click on a language item.
  MainMenu(QMenuBar& bar, LanguageTable& table, std::function<void()> applyLanguage);

  // The item (for a submenu: its entry on the bar or in its parent) with this
  // component name; null when there is none.
  QAction* Item(const QString& name) const;
  // The submenu with this component name (File, Setting, Help, Connect,
  // LanguageSel); null when there is none.
  QMenu* Submenu(const QString& name) const;
  LanguageMenu& Languages() const { return *languages_; }

  // Every caption from the table. The Connect menu and its Connected item
  // are left alone: the connection workflow words them.
  void UpdateLanguage();

 private:
  QMenu* AddMenu(QMenuBar& bar, const char* name, const char* key, bool shown);
  QAction* AddItem(QMenu* menu, const char* name, const char* key, bool shown);
  QAction* AddBarItem(QMenuBar& bar, const char* name, const char* key, bool shown);
  void Keep(QAction* action, const char* name, const char* key);

  LanguageTable& table_;
  LanguageMenu* languages_ = nullptr;
  QHash<QString, QAction*> items_;
  QHash<QString, QMenu*> menus_;
  struct Caption {
    QAction* action;
    const char* key;
  };
  std::vector<Caption> captions_;
};

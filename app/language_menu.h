// The language menu of the main window: Chinese (Simplified), a hidden
// Traditional Chinese item, and English, ticked at start. A click on the item
// already ticked changes nothing; a click on the other sets the language,
// moves the tick and re-captions every window that is shown.
#pragma once
#include <QObject>
#include <functional>

#include "app/language_table.h"

class QAction;
class QMenu;
class QMenuBar;

// The language menu items' Tags.
inline constexpr int kTagChineseSimplified = 0;
inline constexpr int kTagChineseTraditional = 1;
inline constexpr int kTagEnglish = 2;

// What a click on the item with `tag` does: the language it selects (nothing
// for the hidden item), and whether the windows are re-captioned (not when
// the item was already ticked).
struct LanguageClick {
  bool setsLanguage;
  Language language;
  bool recaption;
};
LanguageClick OnLanguageItemClick(int tag, bool itemAlreadyTicked);

class LanguageMenu : public QObject {
  Q_OBJECT
 public:
  // Adds the menu to `menuBar`; `apply` re-captions every window.
  LanguageMenu(QMenuBar& menuBar, LanguageTable& table, std::function<void()> apply);

  QMenu* Menu() const { return menu_; }
  QAction* Item(int tag) const;
  // The menu's own texts from the table (part of the main window's re-caption).
  void UpdateLanguage();
  // As if the user clicked the item.
  void Click(int tag);

 private:
  LanguageTable& table_;
  std::function<void()> apply_;
  QMenu* menu_ = nullptr;
  QAction* chineseSimplified_ = nullptr;
  QAction* chineseTraditional_ = nullptr;
  QAction* english_ = nullptr;
};

/*
 * Builds the language menu and routes every item click through OnLanguageItemClick. Click maps the
 * tag back to its action and sets the table's language. Only when that item was not ticked already
 * does it move the tick, re-caption the menu and call apply_. Tags travel in each action's data
 * and in its trigger lambda.
 */
#include "app/language_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The hidden Traditional item and any unknown tag select nothing, so Click returns without
// touching the table.
LanguageClick OnLanguageItemClick(int tag, bool itemAlreadyTicked) {
  switch (tag) {
    case kTagChineseSimplified: return {true, Language::ChineseGB, !itemAlreadyTicked};
    case kTagEnglish: return {true, Language::English, !itemAlreadyTicked};
    default: return {false, Language::English, false};
  }
}

LanguageMenu::LanguageMenu(QMenuBar& menuBar, LanguageTable& table, std::function<void()> apply)
    : QObject(&menuBar), table_(table), apply_(std::move(apply)) {
  menu_ = menuBar.addMenu(table_.GetLanguageText("SID_LANGUAGE"));
  menu_->setObjectName("LanguageSel");
  auto add = [&](const char* name, int tag) {
    QAction* item = menu_->addAction(QString());
    item->setObjectName(name);
    item->setCheckable(true);
    item->setData(tag);
    // The tick is ours to move: a click toggles nothing by itself.
    connect(item, &QAction::triggered, this, [this, item, tag] {
      // Qt toggles a checkable action before emitting triggered. Flipping it back restores the
      // pre-click tick, so Click sees whether the item was already ticked.
      item->setChecked(!item->isChecked());
      Click(tag);
    });
    return item;
  };
  chineseSimplified_ = add("ChineseSimplified", kTagChineseSimplified);
  chineseTraditional_ = add("ChineseTraditional", kTagChineseTraditional);
  chineseTraditional_->setVisible(false);
  english_ = add("English", kTagEnglish);
  // The ticks follow the table's current language, and the hidden item starts unticked.
  english_->setChecked(table_.GetLanguage() == Language::English);
  chineseSimplified_->setChecked(table_.GetLanguage() == Language::ChineseGB);
  UpdateLanguage();
}

QAction* LanguageMenu::Item(int tag) const {
  switch (tag) {
    case kTagChineseSimplified: return chineseSimplified_;
    case kTagChineseTraditional: return chineseTraditional_;
    case kTagEnglish: return english_;
    default: return nullptr;
  }
}

void LanguageMenu::Click(int tag) {
  QAction* item = Item(tag);
  if (!item) return;
  const LanguageClick click = OnLanguageItemClick(tag, item->isChecked());
  if (!click.setsLanguage) return;
  table_.SetLanguage(click.language);
  if (!click.recaption) return;
  // Unticks the other two items, the hidden one included, so exactly one item stays ticked.
  for (QAction* other : {chineseSimplified_, chineseTraditional_, english_}) other->setChecked(other == item);
  UpdateLanguage();
  if (apply_) apply_();
}

void LanguageMenu::UpdateLanguage() {
  menu_->setTitle(table_.GetLanguageText("SID_LANGUAGE"));
  chineseSimplified_->setText(table_.GetLanguageText("SID_CHINESE_SIMPLIFIED"));
  chineseTraditional_->setText(table_.GetLanguageText("SID_CHINESE_TRODITIONAL"));
  english_->setText(table_.GetLanguageText("SID_ENGLISH"));
}

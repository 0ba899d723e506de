#include "app/language_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "qt_test_app.h"

namespace {

QString U8(const char* text) { return QString::fromUtf8(text); }

// Clicks in turn from the start (English ticked): the language afterwards,
// which item is ticked, and how many re-captions have run so far.
struct ClickStep {
  int tag;
  Language language;
  int ticked;  // tag of the ticked item
  int recaptions;
};

TEST(LanguageMenu, ClicksSwitchOnlyWhenTheItemIsNotTicked) {
  testApp();
  QMenuBar bar;
  LanguageTable table;
  int recaptions = 0;
  LanguageMenu menu(bar, table, [&] { ++recaptions; });
  EXPECT_EQ(menu.Menu()->objectName(), "LanguageSel");
  EXPECT_EQ(menu.Menu()->title(), U8("语言"));  // names itself in the other language
  EXPECT_FALSE(menu.Item(kTagChineseTraditional)->isVisible());

  const ClickStep steps[] = {
      {kTagEnglish, Language::English, kTagEnglish, 0},  // already ticked: nothing
      {kTagChineseSimplified, Language::ChineseGB, kTagChineseSimplified, 1},
      {kTagChineseSimplified, Language::ChineseGB, kTagChineseSimplified, 1},
      {kTagChineseTraditional, Language::ChineseGB, kTagChineseSimplified, 1},  // no action
      {kTagEnglish, Language::English, kTagEnglish, 2},
  };
  for (const ClickStep& s : steps) {
    SCOPED_TRACE(s.tag);
    menu.Click(s.tag);
    EXPECT_EQ(table.GetLanguage(), s.language);
    for (int tag : {kTagChineseSimplified, kTagChineseTraditional, kTagEnglish})
      EXPECT_EQ(menu.Item(tag)->isChecked(), tag == s.ticked) << "item " << tag;
    EXPECT_EQ(recaptions, s.recaptions);
  }
}

TEST(LanguageMenu, TriggeringAnItemActsLikeAClick) {
  testApp();
  QMenuBar bar;
  LanguageTable table;
  int recaptions = 0;
  LanguageMenu menu(bar, table, [&] { ++recaptions; });

  menu.Item(kTagEnglish)->trigger();  // the ticked item: stays ticked
  EXPECT_TRUE(menu.Item(kTagEnglish)->isChecked());
  EXPECT_EQ(recaptions, 0);

  menu.Item(kTagChineseSimplified)->trigger();
  EXPECT_EQ(table.GetLanguage(), Language::ChineseGB);
  EXPECT_TRUE(menu.Item(kTagChineseSimplified)->isChecked());
  EXPECT_FALSE(menu.Item(kTagEnglish)->isChecked());
  EXPECT_EQ(recaptions, 1);
  EXPECT_EQ(menu.Menu()->title(), "Language");
  EXPECT_EQ(menu.Item(kTagChineseSimplified)->text(), U8("中文"));
  EXPECT_EQ(menu.Item(kTagEnglish)->text(), "English");
}

}  // namespace

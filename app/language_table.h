// The two-language text table: every user-visible caption is looked up by its
// SID_ key in the list of the current language. Each list is a text resource
// of key lines, each followed by its text line, with "//" comment lines
// between entries. The lookup yields the line after the first line equal to
// the key; a key that is not there yields line 0 (the list's opening comment).
// The choice is not stored: every run starts in English.
#pragma once
#include <QString>
#include <QStringList>

enum class Language { English, ChineseGB };

// The lookup rule on one list of lines; an empty text when the line the rule
// points at does not exist.
QString LookupLanguageText(const QStringList& lines, const QString& key);

class LanguageTable {
 public:
  // Loads both lists from the program's resources; starts in English.
  LanguageTable();

  void SetLanguage(Language language);
  Language GetLanguage() const;
  // The name the main window keeps for a language: "English" or "ChineseGB".
  static QString LanguageName(Language language);

  // The text of `key` in the current language.
  QString GetLanguageText(const QString& key) const;
  QString GetLanguageText(const QString& key, Language language) const;

 private:
  QStringList english_;
  QStringList simplified_;
  Language current_ = Language::English;
};

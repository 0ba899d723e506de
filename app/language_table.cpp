#include "app/language_table.h"

#include <QFile>

// The forms resources live in a static library; make sure they are linked in
// and registered before the first lookup. (Outside any namespace: the macro
// declares the resource's global initialiser.)
static void EnsureFormsResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(forms);
    return true;
  }();
  (void)registered;
}

namespace {

QStringList ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  for (QString& line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
  }
  return lines;
}

}  // namespace

QString LookupLanguageText(const QStringList& lines, const QString& key) {
  // indexOf gives -1 for a missing key, so the line after it is line 0.
  const qsizetype next = lines.indexOf(key) + 1;
  return next < lines.size() ? lines.at(next) : QString();
}

LanguageTable::LanguageTable() {
  EnsureFormsResources();
  english_ = ReadLines(QStringLiteral(":/forms/language_english.txt"));
  simplified_ = ReadLines(QStringLiteral(":/forms/language_chinese_gb.txt"));
}

void LanguageTable::SetLanguage(Language language) { current_ = language; }

Language LanguageTable::GetLanguage() const { return current_; }

QString LanguageTable::LanguageName(Language language) {
  return language == Language::English ? QStringLiteral("English") : QStringLiteral("ChineseGB");
}

QString LanguageTable::GetLanguageText(const QString& key) const {
  return GetLanguageText(key, current_);
}

QString LanguageTable::GetLanguageText(const QString& key, Language language) const {
  return LookupLanguageText(language == Language::English ? english_ : simplified_, key);
}

/*
 * Gives a chosen file name its extension in lower case, comparing letters without regard to ASCII
 * case.
 */
#include "device/file_name_rule.h"

#include <algorithm>

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
                    [](char a, char b) { return Lower(a) == Lower(b); });
}
}  // namespace

std::string WithFileExtension(std::string_view chosen, std::string_view extension) {
  std::string_view stem = chosen;
  // live.PRS with .prs: the tail matches, the stem is live, and the lower-cased extension makes
  // live.prs.
  if (EndsWithIgnoringCase(chosen, extension)) stem.remove_suffix(extension.size());
  std::string name(stem);
  for (char c : extension) name += Lower(c);
  return name;
}

/*
 * Tests the preset label helpers: the number text joins a UTF-8 caption with F00 or Uxx, and the
 * name text stops at the first NUL or at 14 bytes.
 */
#include "app/preset_labels.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace std::string_literals;

TEST(PresetLabels, NumberText) {
  const struct {
    const char* word;  // UTF-8
    int preset;
    const char* text;
  } kCases[] = {
      {"Preset :", 0, "Preset : F00"},
      {"Preset :", 7, "Preset : U07"},
      {"Preset :", 30, "Preset : U30"},
      {"\xE9\xA2\x84\xE8\xAE\xBE :", 1, "\xE9\xA2\x84\xE8\xAE\xBE : U01"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(PresetNumberText(QString::fromUtf8(c.word), c.preset), QString::fromUtf8(c.text))
        << c.preset;
  }
}

TEST(PresetLabels, NameStopsAtTheFirstNulAndAtFourteenBytes) {
  EXPECT_EQ(PresetNameText("Default Preset"), "Default Preset");
  // The s suffix keeps the embedded NULs in the string, so the stop at the first NUL is what gets
  // tested.
  EXPECT_EQ(PresetNameText("Live\0\0\0\0\0\0\0\0\0\0"s), "Live");
  EXPECT_EQ(PresetNameText("Fourteen bytes and more"), "Fourteen bytes");
}

}  // namespace

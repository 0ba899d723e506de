/*
 * Checks the conversion between fixed-size byte fields and QString names. Bytes are read up to the
 * first NUL or the maximum length and decoded as Latin-1. Names are written as Latin-1, with one
 * "?" per character outside it, then cut or padded to the field size. Every nonzero byte value
 * must survive a round trip.
 */
#include "app/name_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace std::string_literals;

// A leading NUL gives an empty name, and bytes past the maximum are dropped: "TooLongName" at 8
// gives "TooLongN".
TEST(NameCodec, BytesToName) {
  const struct {
    std::string bytes;
    std::size_t max;
    QString name;
  } kCases[] = {
      {"Sub\0\0\0\0\0"s, 8, "Sub"},
      {"Main-L12"s, 8, "Main-L12"},
      {"TooLongName"s, 8, "TooLongN"},
      {"\0abc"s, 8, ""},
      {"Caf\xE9\0\0\0"s, 8, QString::fromUtf8("Caf\xC3\xA9")},
      {"Default Preset"s, 14, "Default Preset"},
  };
  for (const auto& c : kCases) EXPECT_EQ(NameFromBytes(c.bytes, c.max), c.name) << c.bytes;
}

// An emoji is a surrogate pair in QString yet becomes a single "?", and one that straddles the
// eighth byte still yields exactly eight bytes.
TEST(NameCodec, NameToBytesNeverExceedsOrSplits) {
  const struct {
    QString name;
    std::size_t size;
    char pad;
    std::string bytes;
  } kCases[] = {
      {"Sub", 8, '\0', "Sub\0\0\0\0\0"s},
      {"Main-L12", 8, '\0', "Main-L12"s},
      {"Main-L123", 8, '\0', "Main-L12"s},
      {QString::fromUtf8("Caf\xC3\xA9"), 8, '\0', "Caf\xE9\0\0\0\0"s},
      // Outside Latin-1: one "?" per character, a surrogate pair included.
      {QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), 8, '\0', "??\0\0\0\0\0\0"s},
      {QString::fromUtf8("A\xF0\x9F\x8E\xB5" "B"), 8, '\0', "A?B\0\0\0\0\0"s},
      {QString::fromUtf8("1234567\xF0\x9F\x8E\xB5" "9"), 8, '\0', "1234567?"s},
      {"Live", 14, ' ', "Live          "s},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NameToFixedBytes(c.name, c.size, c.pad), c.bytes) << c.name.toStdString();
  }
}

TEST(NameCodec, WideToAnsiKeepsAsciiAndMarksTheRest) {
  EXPECT_EQ(WideToAnsi("preset 07.prs"), "preset 07.prs");
  EXPECT_EQ(WideToAnsi(QString::fromUtf8("\xE4\xB8\xAD-\xC3\xA9-\xF0\x9F\x8E\xB5")),
            "?-\xE9-?");
  EXPECT_EQ(WideToAnsi(QString()), "");
}

// Byte 0 is left out because it would end the name; each of the other 255 values maps to one
// character and back.
TEST(NameCodec, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(NameToBytes(NameFromBytes(all, all.size()), all.size()), all);
}

}  // namespace

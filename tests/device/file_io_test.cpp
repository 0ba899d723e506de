// File names and whole-file reads and writes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "device/file_io.h"
#include "device/file_name_rule.h"
#include "temp_folder.h"

namespace {
namespace fs = std::filesystem;

// A trailing extension matching in any case is rewritten in lower case; anything else gets the
// extension appended. Matches inside folder names, in the middle of the name, or without the dot
// (liveprs, live.prsx) do not count.
TEST(FileNameRule, ReplacesOnlyATrailingExtensionOfItsKind) {
  const struct {
    const char* chosen;
    const char* extension;
    const char* saved;
  } cases[] = {
      {"/home/eng/live.prs", ".prs", "/home/eng/live.prs"},
      {"/home/eng/live.PRS", ".prs", "/home/eng/live.prs"},
      {"/home/eng/live.Prs", ".prs", "/home/eng/live.prs"},
      {"/home/eng/live", ".prs", "/home/eng/live.prs"},
      {"/home/eng/live.txt", ".prs", "/home/eng/live.txt.prs"},
      {"/home/eng/live.unt", ".prs", "/home/eng/live.unt.prs"},
      {"/home/eng/live.prs.old", ".prs", "/home/eng/live.prs.old.prs"},
      {"/home/eng/my.prs.d/live", ".prs", "/home/eng/my.prs.d/live.prs"},
      {"/home/eng/shows.unt/rack", ".unt", "/home/eng/shows.unt/rack.unt"},
      {"/home/eng/live.prsx", ".prs", "/home/eng/live.prsx.prs"},
      {"/home/eng/liveprs", ".prs", "/home/eng/liveprs.prs"},
      {"/home/eng/rack.UNT", ".unt", "/home/eng/rack.unt"},
      {"/home/eng/rack.unt", ".unt", "/home/eng/rack.unt"},
      {"rack", ".unt", "rack.unt"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithFileExtension(c.chosen, c.extension), c.saved) << c.chosen;
}

// Each test works in its own temporary folder.
class FileWriting : public ::testing::Test {
 protected:
  // Every file name in the folder.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Sorted, so comparisons do not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
  }

  Bytes Read(const fs::path& path) const {
    // The 1 << 20 (1048576) byte limit is far above any file these tests leave.
    const FileReadResult r = ReadFileHead(path, 1 << 20);
    EXPECT_TRUE(r.ok) << r.error;
    return r.bytes;
  }

  TempFolder temp;
  // temp is declared first, so its path exists before folder refers to it.
  const fs::path& folder = temp.path();
  // NUL, CR LF and 0xFF bytes would show up any text-mode translation or string-terminated copy.
  const Bytes content{'*', 0, 0, 1, 0, '\r', '\n', 0xFF, 0};
};

// The 3000-byte file is replaced by the 9-byte content with no old tail left, mode 0640 survives,
// and no second file remains.
TEST_F(FileWriting, WritesEveryByteAndReplacesAnOldFileKeepingItsPermissions) {
  const fs::path target = folder / "live.prs";
  ASSERT_TRUE(WriteFileReplacing(target, Bytes(3000, 0x55)).ok);
  ::chmod(target.c_str(), 0640);
  const FileWriteResult result = WriteFileReplacing(target, content);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(Read(target), content);
  EXPECT_EQ(Names(), std::vector<std::string>{"live.prs"});
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The error text is the system's message; an empty path reports "Is a directory".
TEST_F(FileWriting, AFolderThatCannotBeWrittenIsReportedWithTheSystemText) {
  const struct {
    const char* name;
    fs::path target;
    const char* text;
  } cases[] = {
      {"missing folder", folder / "gone" / "live.prs", "No such file or directory"},
      {"folder is a file", folder / "plain" / "live.prs", "Not a directory"},
      {"target is a folder", folder / "sub", "Is a directory"},
      {"no name", "", "Is a directory"},
  };
  // plain is made a regular file so plain/live.prs fails with "Not a directory".
  ASSERT_TRUE(WriteFileReplacing(folder / "plain", content).ok);
  fs::create_directory(folder / "sub");
  for (const auto& c : cases) {
    const FileWriteResult result = WriteFileReplacing(c.target, content);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.error, c.text) << c.name;
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"plain", "sub"}));
  // The failed writes leave nothing in the folder, sub included.
  EXPECT_TRUE(fs::is_empty(folder / "sub"));
}

// The old 500-byte file must survive a write the system refuses partway.
TEST_F(FileWriting, AWriteThatFailsHalfwayLeavesTheOldFileAndNoPart) {
  const fs::path target = folder / "rack.unt";
  const Bytes good(500, 0x11);
  ASSERT_TRUE(WriteFileReplacing(target, good).ok);

  // A file-size limit makes the system refuse the write after 1000 bytes.
  struct sigaction ignore {}, previous {};
  // With SIGXFSZ ignored, going past the size limit makes the write fail instead of ending the
  // process.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // 26675 bytes are far past the 1000-byte limit; the limit and handler are restored before any
  // check, so a failed check cannot leave them set.
  const FileWriteResult result = WriteFileReplacing(target, Bytes(26675, 0x22));
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "File too large");
  // The old content is intact and only rack.unt remains, so no partial file was left.
  EXPECT_EQ(Read(target), good);
  EXPECT_EQ(Names(), std::vector<std::string>{"rack.unt"});
}

// A limit of 4 returns the first 4 bytes; 100 is more than the 9 bytes, so the whole file comes
// back.
TEST_F(FileWriting, ReadingTakesAtMostTheLimitAndReportsAMissingFile) {
  const fs::path path = folder / "a.prs";
  ASSERT_TRUE(WriteFileReplacing(path, content).ok);
  EXPECT_EQ(ReadFileHead(path, 4).bytes, Bytes(content.begin(), content.begin() + 4));
  EXPECT_EQ(ReadFileHead(path, 100).bytes, content);
  const FileReadResult missing = ReadFileHead(folder / "b.prs", 100);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "No such file or directory");
}

}  // namespace

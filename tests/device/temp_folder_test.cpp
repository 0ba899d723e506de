// The tests' own temporary folders: whatever a test is named, its folder
// stands directly in the temporary folder and is gone, whole, when it ends.
#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What this process has in the temporary folder.
std::vector<std::string> EntriesOfThisProcess() {
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(::testing::TempDir())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(TempFolder::NamePrefix(), 0) == 0) entries.push_back(name);
  }
  return entries;
}

// Test names as parameterised suites have them ("Named/OwnFolder.Case/plain"),
// and one longer than a file name may be.
class OwnFolder : public ::testing::TestWithParam<std::string> {};

TEST_P(OwnFolder, StandsDirectlyInTheTemporaryFolderAndIsRemovedWhole) {
  ASSERT_THAT(EntriesOfThisProcess(), ::testing::IsEmpty());
  fs::path first;
  fs::path second;
  {
    TempFolder folder;
    TempFolder another;
    first = folder.path();
    second = another.path();
    for (const fs::path& made : {first, second}) {
      ASSERT_TRUE(fs::is_directory(made)) << made;
      EXPECT_TRUE(fs::equivalent(made.parent_path(), ::testing::TempDir())) << made;
      EXPECT_TRUE(fs::is_empty(made)) << made;
    }
    EXPECT_NE(first, second);
    // What the file tests leave inside: files, and folders of files.
    fs::create_directories(folder / "presets" / "old");
    std::ofstream(folder / "unit.unt") << "unit";
    std::ofstream(folder.path() / "presets" / "old" / "preset.prs") << "preset";
    EXPECT_TRUE(fs::is_empty(another.path())) << "one folder's files showed in the other";
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
  EXPECT_THAT(EntriesOfThisProcess(), ::testing::IsEmpty());
}

std::string LongerThanAFileName() {
  std::string name;
  while (name.size() < 170) name += "a_test_name_longer_than_a_file_name_may_be_";
  name.pop_back();
  return name;
}

INSTANTIATE_TEST_SUITE_P(Named, OwnFolder, ::testing::Values("plain", LongerThanAFileName()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace

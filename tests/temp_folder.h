// An empty folder of its own for each test, removed whole afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

class TempFolder {
 public:
  // The folder stands directly in gtest's temporary folder, named after the
  // process and the running test, so that a leftover says where it came
  // from. The names of parameterised tests hold '/' ("Replies/GarbledAlike"),
  // which would put the folder levels deeper, where removing it leaves its
  // parents behind: the name keeps letters, digits, '_' and '-' and turns
  // anything else into '.'. mkdtemp makes it unique, so two folders in one
  // test never share it.
  TempFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("outside_a_test");
    std::string pattern = (std::filesystem::path(::testing::TempDir()) /
                           (NamePrefix() + FileNamePart(name) + "_XXXXXX"))
                              .string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "cannot make the folder " + pattern);
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // What the name of every folder this process makes begins with.
  static std::string NamePrefix() { return "editor_test_" + std::to_string(::getpid()) + "_"; }

 private:
  // A test's name made fit to be part of one file name, and short enough to
  // leave room for the rest of it.
  static std::string FileNamePart(std::string_view name) {
    constexpr std::size_t kLongest = 160;
    std::string part;
    for (const char c : name.substr(0, kLongest)) {
      const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
      part += kept ? c : '.';
    }
    return part;
  }

  std::filesystem::path path_;
};

// Plain files, the file source of the programs that read a file system (the headless backend's).
#include "engine/headless/plain_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

TEST(PlainFiles, ReadWholeFilesUpToTheLimitAndRefuseFolders) {
  TempAssets dir;
  dir.write("ten.txt", "0123456789");
  dir.write("empty.txt", "");
  std::filesystem::create_directory(dir.dir() + "/folder.png");
  headless::PlainFiles files;
  struct Case {
    const char* name;
    std::size_t max;
    bool isFile;
    std::optional<std::string> content;
  } cases[] = {
      {"ten.txt", 10, true, "0123456789"},
      {"ten.txt", 9, true, std::nullopt},
      {"empty.txt", 0, true, ""},
      {"folder.png", 100, false, std::nullopt},
      {"absent.txt", 100, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string path = dir.dir() + "/" + c.name;
    EXPECT_EQ(files.isFile(path), c.isFile) << c.name;
    EXPECT_EQ(files.read(path, c.max), c.content) << c.name << " at most " << c.max;
  }
}

}  // namespace
}  // namespace enginetest

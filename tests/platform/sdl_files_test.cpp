// Whole-file reads through SDL's RWops, the reader of Android's packaged assets, checked on plain files.
#include "engine/sdl/sdl_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_dir.h"

namespace engine::sdl {
namespace {

TEST(SdlFiles, ReadWholeFilesUpToTheLimit) {
  platform::testing::TempDir dir;
  std::ofstream(dir.file("ten.txt"), std::ios::binary) << "0123456789";
  std::ofstream(dir.file("empty.txt"), std::ios::binary);
  // A folder with something in it: SDL opens it, but reading fails, so it is no file.
  std::filesystem::create_directory(dir.file("folder"));
  std::ofstream(dir.file("folder/x.txt")) << "x";
  SdlFiles files;
  struct Case {
    const char* name;
    std::size_t max;
    bool isFile;
    std::optional<std::string> content;
  } cases[] = {
      {"ten.txt", 10, true, "0123456789"},
      {"ten.txt", 9, true, std::nullopt},
      {"empty.txt", 0, true, ""},
      {"absent.txt", 100, false, std::nullopt},
      {"folder", 1 << 20, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.isFile(dir.file(c.name)), c.isFile) << c.name;
    EXPECT_EQ(files.read(dir.file(c.name), c.max), c.content) << c.name << " at most " << c.max;
  }
}

}  // namespace
}  // namespace engine::sdl

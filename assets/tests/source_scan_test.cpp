// The scanner that reads the game's sources for asset names, and the check of the real sources.
#include "source_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace assets::scan {
namespace {

// Tests the scanner in three layers: tables of small sources for the lexer, tables for the
// manifest check, and then the program's real source folders against its real manifest. Each table
// is run through one parameterised test body, so a new case is one more row. The last test covers
// the folder listing that feeds the real check.
struct LexCase {
  const char* name;
  const char* source;
  std::vector<std::string> literals;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages
// instead of a dump of the struct's bytes.
void PrintTo(const LexCase& c, std::ostream* os) {
  *os << c.name;
}

class Lexer : public testing::TestWithParam<LexCase> {};

// Compares values and their order only; line numbers have their own test below.
TEST_P(Lexer, FindsTheLiteralsTheCompilerSees) {
  std::vector<std::string> got;
  for (const auto& l : stringLiterals(GetParam().source)) got.push_back(l.value);
  EXPECT_EQ(got, GetParam().literals);
}

// The lambda at the end turns each case's name into part of the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lexer,
    testing::Values(LexCase{"plain", "auto s = Sprite::create(\"next.png\");", {"next.png"}},
                    LexCase{"line_comment", "// \"old.png\"\nf(\"new.png\");", {"new.png"}},
                    LexCase{"block_comment", "/* \"old.png\" */ f(\"a.png\"); /* \"b.png\" */", {"a.png"}},
                    LexCase{"escapes", R"(f("say \"hi\"", "x\\y.png");)", {"say \"hi\"", "x\\y.png"}},
                    LexCase{"joined", "f(\"uselips\"  \"%d.png\");", {"uselips%d.png"}},
                    LexCase{"joined_over_comment", "f(\"a\" /* why */ \".png\");", {"a.png"}},
                    LexCase{"not_joined", "f(\"a\", \".png\");", {"a", ".png"}},
                    LexCase{"raw", "f(R\"x(lips.plist)x\");", {"lips.plist"}},
                    LexCase{"char_quote", "char q = '\"'; f(\"z.png\");", {"z.png"}},
                    LexCase{"digit_separator", "int n = 1'000; f(\"g.png\");", {"g.png"}},
                    LexCase{"comment_markers_inside", "f(\"http://x/*.png\");", {"http://x/*.png"}}),
    [](const testing::TestParamInfo<LexCase>& i) { return std::string(i.param.name); });

// The count goes from 1 to 2 after a();, to 3 inside the comment and to 4 after it, so this fails
// if newlines within block comments are not counted.
TEST(Lexer, RecordsTheLineOfEachLiteral) {
  auto lits = stringLiterals("a();\n/* two\nlines */\nf(\"x.png\");\n");
  ASSERT_EQ(lits.size(), 1u);
  EXPECT_EQ(lits[0].line, 4);
}

// Holds what the cases below need: uselips%d.png has a range line, while no0.png and no1.png are
// listed singly, so no%d.png must fail for want of a range even though matching names exist.
Manifest testManifest() {
  std::vector<std::string> errors;
  Manifest m = Manifest::parse("next.png\nuselips%d.png 1..3\nno0.png\nno1.png\nShoes (2).mp3\n", errors);
  EXPECT_TRUE(errors.empty());
  return m;
}

// The problem is a fragment to look for in the message, not the whole message.
struct CheckCase {
  const char* name;
  const char* source;
  const char* problem;  // "" when the source is fine
};
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class Checker : public testing::TestWithParam<CheckCase> {};

TEST_P(Checker, JudgesEachAssetName) {
  auto problems = checkSource(GetParam().source, "scene.cpp", testManifest());
  if (std::string(GetParam().problem).empty()) {
    EXPECT_TRUE(problems.empty()) << problems.front();
  } else {
    // Stops the test here when the count is wrong, since the next lines index the first message.
    // The sources are single lines, hence the fixed line number 1.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("scene.cpp:1:"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
  }
}

// Next.png and next.PNG must both be reported: an upper-case extension still counts as an asset,
// but the manifest lookup is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Cases, Checker,
    testing::Values(CheckCase{"listed", "f(\"next.png\"); f(\"Shoes (2).mp3\");", ""},
                    CheckCase{"not_an_asset", "log(\"WIDTH==%f\"); f(\"hello\");", ""},
                    CheckCase{"unlisted", "f(\"nxt.png\");", "not in the manifest"},
                    CheckCase{"wrong_case", "f(\"Next.png\");", "not in the manifest"},
                    CheckCase{"upper_extension", "f(\"next.PNG\");", "not in the manifest"},
                    CheckCase{"format_with_range", "sprintf(b, \"uselips%d.png\", n);", ""},
                    CheckCase{"format_without_range", "sprintf(b, \"no%d.png\", n);", "no range line"},
                    CheckCase{"format_not_d", "sprintf(b, \"char%s.png\", s);", "exactly one bare %d"},
                    CheckCase{"format_padded", "sprintf(b, \"no%02d.png\", n);", "exactly one bare %d"},
                    CheckCase{"joined_format", "sprintf(b, \"uselips\" \"%d.png\", n);", ""}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

// The contract with the scene authors: every asset name in app/ and scenes/ is a whole literal or
// a "%d" format with a range line, and all of them are in the manifest. Absent folders hold no
// names, which is fine.
TEST(GameSources, AskOnlyForManifestNames) {
  std::vector<std::string> errors;
  Manifest m = Manifest::load(LUMARINE_ASSET_MANIFEST, errors);
  // A manifest with errors ends the test at once; otherwise its missing names would show up as
  // faults in the sources.
  ASSERT_TRUE(errors.empty()) << errors.front();
  int files = 0;
  for (const char* dir : {"/app", "/scenes"}) {
    for (const std::string& f : sourceFiles(std::string(LUMARINE_SOURCE_ROOT) + dir)) {
      std::ifstream in(f, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      // ADD_FAILURE does not end the test, so one run lists the problems of all the files.
      for (const auto& p : checkSource(text.str(), f, m)) ADD_FAILURE() << p;
      ++files;
    }
  }
  // Puts the count in the test report, where a run that found no sources can be told from one that
  // checked many.
  RecordProperty("source_files", files);
}

TEST(GameSources, FolderListingIsRecursiveAndSkipsOtherFiles) {
  std::string root = std::string(LUMARINE_TEST_TMP) + "/scan";
  // Files left by an earlier run would change the count expected below.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/deep/er");
  for (const char* f : {"/a.cpp", "/deep/b.h", "/deep/er/c.hpp", "/notes.md", "/deep/d.txt"})
    std::ofstream(root + f) << "x";
  auto files = sourceFiles(root);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_NE(files[0].find("a.cpp"), std::string::npos);
  EXPECT_TRUE(sourceFiles(root + "/missing").empty());
}

}  // namespace
}  // namespace assets::scan

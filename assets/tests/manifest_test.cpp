// The manifest's own rules: ranges, names with spaces, and the mistakes it must refuse.
#include "core/manifest.h"

#include <gtest/gtest.h>

namespace assets {
namespace {

// Feeds short texts to Manifest::parse and checks both results: the names it keeps and the errors
// it adds to the caller's vector. A bad line does not end parsing, so the refusal cases put a good
// line first and expect one error beside the surviving name. The last test loads the real manifest
// and reports each error as its own failure.
TEST(Manifest, ExpandsRangesInOrderAndKeepsNamesWithSpaces) {
  std::vector<std::string> errors;
  Manifest m = Manifest::parse("# comment\n\nno%d.png 0..2\nShoes (2).mp3\n  lips.plist  \n", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(m.names(),
            (std::vector<std::string>{"no0.png", "no1.png", "no2.png", "Shoes (2).mp3", "lips.plist"}));
  EXPECT_TRUE(m.contains("Shoes (2).mp3"));
  EXPECT_FALSE(m.contains("no3.png"));
  ASSERT_TRUE(m.rangeOf("no%d.png"));
  EXPECT_EQ(m.rangeOf("no%d.png")->first, 0);
  EXPECT_EQ(m.rangeOf("no%d.png")->last, 2);
  EXPECT_FALSE(m.rangeOf("lips.plist"));
}

struct BadLine {
  const char* text;
  const char* message;  // part of the expected error
};
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.text;
}

class ManifestRefuses : public testing::TestWithParam<BadLine> {};

TEST_P(ManifestRefuses, WithLineNumberAndReason) {
  std::vector<std::string> errors;
  Manifest m = Manifest::parse(std::string("ok.png\n") + GetParam().text + "\n", errors);
  // Must be an ASSERT, as errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("manifest:2:"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
  EXPECT_TRUE(m.contains("ok.png"));  // the good lines are kept
}

INSTANTIATE_TEST_SUITE_P(Lines, ManifestRefuses,
                         testing::Values(BadLine{"a%d.png", "no range"}, BadLine{"a.png 1..3", "no %d"},
                                         BadLine{"a%d.png 3..1", "bad range"},
                                         BadLine{"a%d%d.png 1..2", "at most one %d"},
                                         BadLine{"a%s.png 1..2", "at most one %d"},
                                         BadLine{"sub/a.png", "plain file name"},
                                         BadLine{"a.txt", "extension"}, BadLine{"ok.png", "listed twice"},
                                         BadLine{"o%d.png 0..9999", "bad range"}));

TEST(Manifest, DuplicateFromARangeIsCaught) {
  std::vector<std::string> errors;
  Manifest::parse("no5.png\nno%d.png 0..10\n", errors);
  // The range covers no0 to no10 and collides only at no5, hence one error.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no5.png"), std::string::npos);
}

TEST(Manifest, ConversionCounting) {
  EXPECT_EQ(countIntConversions("a.png"), 0);
  EXPECT_EQ(countIntConversions("a%d.png"), 1);
  EXPECT_EQ(countIntConversions("100%%.png"), 0);
  // -1 marks a conversion other than a plain %d, even a padded integer; %% counts as none.
  EXPECT_EQ(countIntConversions("a%02d.png"), -1);
  EXPECT_EQ(countIntConversions("a%s.png"), -1);
  EXPECT_EQ(expandPattern("uselips%d.png", 12), "uselips12.png");
}

TEST(Manifest, TheRealOneParses) {
  std::vector<std::string> errors;
  Manifest m = Manifest::load(LUMARINE_ASSET_MANIFEST, errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  // A lower bound, so a manifest that loads nearly empty without errors still fails.
  EXPECT_GT(m.names().size(), 200u);
}

}  // namespace
}  // namespace assets

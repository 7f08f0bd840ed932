// The render mark's workload: its draws spread the sprites over the screen independently of one
// another, and the browser pages' copy (bench/web/workload.js) gives the same frames and pictures.
#include "workload.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

double correlation(int k1, int k2, int n) {
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (int i = 0; i < n; ++i) {
    const double a = mark::unit(i, k1), b = mark::unit(i, k2);
    sa += a;
    sb += b;
    saa += a * a;
    sbb += b * b;
    sab += a * b;
  }
  const double cov = sab / n - sa / n * (sb / n);
  return cov / std::sqrt((saa / n - sa / n * (sa / n)) * (sbb / n - sb / n * (sb / n)));
}

TEST(Workload, AnItemsDrawsAreIndependent) {
  // Every pair of draws the sprites and sparks take (places, size, turn, spin, tints, radius, angle).
  for (int k1 = 0; k1 <= 16; ++k1)
    for (int k2 = k1 + 1; k2 <= 16; ++k2)
      EXPECT_LT(std::fabs(correlation(k1, k2, mark::kSparks)), 0.1) << "draws " << k1 << " and " << k2;
}

TEST(Workload, SpritesCoverTheWholeScreen) {
  // Every cell of a 4 x 4 grid over the area the centres are drawn from (60 pixels in from each
  // side) holds some of them, and none most of them.
  std::array<int, 16> cells{};
  for (int i = 0; i < mark::kSprites; ++i) {
    const mark::SpriteState s = mark::sprite(i, 0, 1);
    const int cx = static_cast<int>((s.x - 60) / (mark::kWidth - 120) * 4),
              cy = static_cast<int>((s.y - 60) / (mark::kHeight - 120) * 4);
    ++cells.at(static_cast<std::size_t>(cy * 4 + cx));
  }
  for (int c : cells) {
    EXPECT_GT(c, mark::kSprites / 16 / 2);
    EXPECT_LT(c, mark::kSprites / 16 * 2);
  }
}

// What Node.js prints running `script` after workload.js; empty when Node.js is not installed.
std::string node(const std::string& script) {
  if (std::system("command -v node >/dev/null 2>&1") != 0) return "";
  const std::string command =
      "node -e \"const fs = require('fs'); const vm = require('vm');"
      "const m = vm.runInNewContext(fs.readFileSync('" WORKLOAD_JS "', 'utf8') + ';mark');" +
      script + "\"";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    if (pclose(p) != 0) return "node failed";
  }
  return out;
}

TEST(Workload, TheBrowserPagesCopyDrawsTheSameFrames) {
  // Items of each picture and sparks, at the first frame, a later one and the 1/16 size.
  const std::string out = node(
      "const s = {}, p = {};"
      "for (const [i, f, q] of [[0, 0, 1], [7, 130, 1], [999, 61, 0.25], [1999, 400, 1], [1500, 3, 0.25]]) {"
      "  m.sprite(i, f, q, s); m.spark(i * 2, f, q, p);"
      "  console.log(s.picture, s.x, s.y, s.scale, s.degrees, s.r, s.g, s.b, s.a,"
      "              p.x, p.y, p.size, p.r, p.g, p.b); }");
  if (out.empty()) GTEST_SKIP() << "Node.js is not installed";
  std::istringstream in(out);
  for (const auto& [i, f, q] : {std::tuple{0, 0, 1.0f}, std::tuple{7, 130, 1.0f}, std::tuple{999, 61, 0.25f},
                                std::tuple{1999, 400, 1.0f}, std::tuple{1500, 3, 0.25f}}) {
    const mark::SpriteState s = mark::sprite(i, f, q);
    const mark::SparkState p = mark::spark(i * 2, f, q);
    int picture = -1, r = -1, g = -1, b = -1, a = -1, pr = -1, pg = -1, pb = -1;
    double x = 0, y = 0, scale = 0, degrees = 0, px = 0, py = 0, size = 0;
    ASSERT_TRUE(in >> picture >> x >> y >> scale >> degrees >> r >> g >> b >> a >> px >> py >> size >> pr >>
                pg >> pb)
        << out;
    SCOPED_TRACE("item " + std::to_string(i) + ", frame " + std::to_string(f));
    // JavaScript prints the shortest decimal that gives its number back: the same float.
    EXPECT_EQ(picture, s.picture);
    EXPECT_EQ(static_cast<float>(x), s.x);
    EXPECT_EQ(static_cast<float>(y), s.y);
    EXPECT_EQ(static_cast<float>(scale), s.scale);
    EXPECT_EQ(static_cast<float>(degrees), s.degrees);
    EXPECT_EQ(r, s.r);
    EXPECT_EQ(g, s.g);
    EXPECT_EQ(b, s.b);
    EXPECT_EQ(a, s.a);
    EXPECT_EQ(static_cast<float>(px), p.x);
    EXPECT_EQ(static_cast<float>(py), p.y);
    EXPECT_EQ(static_cast<float>(size), p.size);
    EXPECT_EQ(pr, p.r);
    EXPECT_EQ(pg, p.g);
    EXPECT_EQ(pb, p.b);
  }
}

TEST(Workload, TheBrowserPagesCopyHasTheSamePictures) {
  const std::string out = node(
      "for (let k = 0; k <= m.kPictures; ++k) {"
      "  const p = m.picture(k); console.log(p.size, Array.from(p.rgba).join(' ')); }");
  if (out.empty()) GTEST_SKIP() << "Node.js is not installed";
  std::istringstream in(out);
  for (int k = 0; k <= mark::kPictures; ++k) {
    const mark::Picture p = mark::picture(k);
    int size = 0;
    ASSERT_TRUE(in >> size);
    ASSERT_EQ(size, p.size) << "picture " << k;
    int differing = 0;
    for (std::uint8_t want : p.rgba) {
      int got = -1;
      ASSERT_TRUE(in >> got);
      differing += got != want;
    }
    EXPECT_EQ(differing, 0) << "picture " << k;
  }
}

}  // namespace

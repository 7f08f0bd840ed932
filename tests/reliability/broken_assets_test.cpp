// The game on broken and missing assets: an empty folder, and every picture, sound or particle file
// cut short or replaced by noise. Each time the game starts, the monkey plays every screen, each
// file the game cannot use is named by one "missing" line however often it is asked for, and the
// run ends cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>

#include "probe/probe_assets.h"
#include "process.h"
#include "temp_dir.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Huge: every picture a valid PNG of 8192 x 8192 (256 MB decoded, a few hundred KB on disk).
// Greedy: every particle file asks for 10,000 particles living 10 s, for ever.
enum class Damage { Remove, Truncate, Garbage, Huge, Greedy };

// How a folder of broken assets is made from the generated one: files of one extension (empty:
// every file) are damaged one way.
struct Breakage {
  const char* name;
  const char* extension;
  Damage damage;
};

// One huge picture for every file of the folders that need it, written once per run of the tests.
fs::path hugePicture() {
  static const TempDir dir;
  static const bool written = probe::writePng(dir.file("huge.png"), 8192, 8192, 0xc078dcffu);
  EXPECT_TRUE(written);
  return dir.file("huge.png");
}

void breakFile(const fs::path& file, Damage damage, std::mt19937& rng) {
  if (damage == Damage::Huge) {
    fs::copy_file(hugePicture(), file, fs::copy_options::overwrite_existing);
    return;
  }
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (damage == Damage::Truncate) bytes.resize(bytes.size() / 3);  // past any header, short of the data
  if (damage == Damage::Garbage)
    for (char& c : bytes) c = static_cast<char>(rng());
  auto set = [&](const char* key, const char* value) {
    bytes = std::regex_replace(bytes,
                               std::regex(std::string("(<key>") + key + "</key>\\s*<(real|integer)>)[^<]*"),
                               std::string("$01") + value);
  };
  if (damage == Damage::Greedy) {
    set("maxParticles", "10000");
    set("particleLifespan", "10");
    set("duration", "-1");
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The generated assets copied into `dir` and broken as `b` says; the names that were broken.
std::set<std::string> brokenCopy(const Breakage& b, const std::string& dir) {
  std::set<std::string> broken;
  std::mt19937 rng(7);
  for (const auto& entry : fs::directory_iterator(LUMARINE_ASSET_DIR)) {
    if (!entry.is_regular_file()) continue;  // 2x/: without it the game reads the 1x pictures
    const fs::path from = entry.path();
    const bool hit = !*b.extension || from.extension() == b.extension;
    if (hit) broken.insert(from.filename().string());
    if (hit && b.damage == Damage::Remove) continue;
    const fs::path to = fs::path(dir) / from.filename();
    fs::copy_file(from, to);
    if (hit) breakFile(to, b.damage, rng);
  }
  return broken;
}

struct MonkeyRunResult {
  int exitCode;
  std::set<std::string> scenes;
  std::map<std::string, int> missing;  // name -> lines
  std::string err;
};

MonkeyRunResult monkey(const std::string& assets, int seed, int seconds) {
  const ProcessResult r = runProcess({GAME, "--headless", "--assets", assets, "--monkey",
                                      std::to_string(seconds), "--seed", std::to_string(seed)});
  MonkeyRunResult out{r.exitCode, {}, {}, r.err};
  for (const std::string& line : r.outLines()) {
    if (line.rfind("scene ", 0) == 0) out.scenes.insert(line.substr(6));
    if (line.rfind("missing ", 0) != 0) continue;
    // The name, without the reason a picture refused for the budget is given.
    std::string name = line.substr(8);
    if (const std::size_t why = name.rfind(" (");
        why != std::string::npos && name.ends_with("picture budget)"))
      name.resize(why);
    ++out.missing[name];
  }
  return out;
}

const std::set<std::string> kEveryScreen = {"home",        "levelscreen",  "viewselected1",
                                            "makeup_view", "dressup_view", "drumview"};
constexpr int kSeeds[] = {1, 2, 3};
constexpr int kSeconds = 240;

// ctest names and failure messages show the case, not its bytes.
void PrintTo(const Breakage& b, std::ostream* os) {
  *os << b.name;
}

class BrokenAssets : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenAssets, TheGamePlaysEveryScreenAndNamesEachBadFileOnce) {
  ASSERT_TRUE(fs::is_directory(LUMARINE_ASSET_DIR)) << "the generated assets are needed";
  TempDir dir;
  const std::set<std::string> broken = brokenCopy(GetParam(), dir.path());
  std::set<std::string> scenes, named;
  for (int seed : kSeeds) {
    const MonkeyRunResult r = monkey(dir.path(), seed, kSeconds);
    ASSERT_EQ(r.exitCode, 0) << "seed " << seed << ": " << r.err;
    // On standard error the monkey's report, and any line libpng prints for a picture it gave up on
    // (its default error printer prints one; the game's decoder keeps libpng's messages to itself):
    // at most one per broken picture, since a failed decode is not retried. libmpg123 is never
    // reached headless.
    std::size_t report = 0, libpng = 0, other = 0;
    for (const std::string& line : splitLines(r.err)) {
      if (line.rfind("monkey: seed ", 0) == 0)
        ++report;
      else if (line.rfind("libpng error: ", 0) == 0)
        ++libpng;
      else
        ++other;
    }
    EXPECT_EQ(report, 1u) << r.err;
    EXPECT_EQ(other, 0u) << r.err;
    EXPECT_LE(libpng, r.missing.size());
    for (const auto& [name, lines] : r.missing) {
      EXPECT_EQ(lines, 1) << name << " reported " << lines << " times in one run";
      EXPECT_TRUE(broken.count(name)) << name << " is reported missing but was not broken";
      named.insert(name);
    }
    scenes.insert(r.scenes.begin(), r.scenes.end());
  }
  EXPECT_EQ(scenes, kEveryScreen);
  // A sound cut short still starts with its frame header and plays what there is, in a window as
  // here; every other broken file the runs asked for is named.
  if (GetParam().damage == Damage::Greedy) {
    EXPECT_TRUE(named.empty()) << "greedy particle files are valid";
  } else if (std::string(GetParam().extension) != ".mp3" || GetParam().damage != Damage::Truncate) {
    EXPECT_FALSE(named.empty());
  }
  std::printf("[ broken  ] %s: %zu files broken, %zu named missing, screens:", GetParam().name, broken.size(),
              named.size());
  for (const std::string& s : scenes) std::printf(" %s", s.c_str());
  std::printf("\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenAssets,
                         ::testing::Values(Breakage{"EmptyFolder", "", Damage::Remove},
                                           Breakage{"TruncatedPng", ".png", Damage::Truncate},
                                           Breakage{"GarbagePng", ".png", Damage::Garbage},
                                           Breakage{"TruncatedMp3", ".mp3", Damage::Truncate},
                                           Breakage{"GarbageMp3", ".mp3", Damage::Garbage},
                                           Breakage{"TruncatedPlist", ".plist", Damage::Truncate},
                                           Breakage{"GarbagePlist", ".plist", Damage::Garbage},
                                           Breakage{"EverythingTruncated", "", Damage::Truncate},
                                           Breakage{"HugePng", ".png", Damage::Huge},
                                           Breakage{"GreedyPlist", ".plist", Damage::Greedy}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::testing

// Two runs give the same bytes: a fresh run with another thread count and no cache must reproduce
// the build's folder exactly, file by file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/manifest.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string quoted(const std::string& s) {
  return "'" + s + "'";
}

TEST(Generator, AFreshRunReproducesEveryFileByteForByte) {
  // An assertion that fails earlier in a previous run leaves this folder behind, because the
  // cleanup at the end is then skipped. Clearing it first keeps old files from satisfying the
  // existence checks or upsetting the entry counts below.
  const fs::path out = fs::path(LUMARINE_TEST_TMP) / "regenerated";
  fs::remove_all(out);
  fs::create_directories(LUMARINE_TEST_TMP);  // the log goes beside it; tests may run in any order
  const std::string cmd = quoted(LUMARINE_ASSETGEN) + " --manifest " + quoted(LUMARINE_ASSET_MANIFEST) +
                          " --particles " + quoted(LUMARINE_PARTICLE_SOURCES) + " --out " +
                          quoted(out.string()) + " --jobs 2 > " +
                          quoted((fs::path(LUMARINE_TEST_TMP) / "regenerate.log").string());
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<std::string> errors;
  const assets::Manifest m = assets::Manifest::load(LUMARINE_ASSET_MANIFEST, errors);
  ASSERT_TRUE(errors.empty());
  std::size_t pictures = 0;
  for (const std::string& name : m.names()) {
    const bool picture = assets::extensionOf(name) == ".png";
    pictures += picture;
    // A picture goes round twice, as the name itself and as its twin under 2x/; any other file
    // only once.
    for (const std::string& file : {name, assets::scaledName(name, 2)}) {
      if (file != name && !picture) continue;  // only pictures have 2x/ twins
      const fs::path built = fs::path(LUMARINE_ASSET_DIR) / file, again = out / file;
      ASSERT_TRUE(fs::exists(again)) << file;
      // Comparing inside EXPECT_TRUE makes a mismatch report just the file name, where EXPECT_EQ
      // would print the bytes of both files.
      EXPECT_TRUE(slurp(built) == slurp(again)) << file << " differs between runs";
    }
  }
  // Counts the direct entries of one folder without descending, so the 2x folder counts as a
  // single entry of its parent.
  auto entries = [](const fs::path& dir) {
    return std::size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  };
  // The loop above proves that no file is absent; these two counts prove that none is extra.
  EXPECT_EQ(entries(out), m.names().size() + 1) << "the manifest's files and the 2x folder";
  EXPECT_EQ(entries(out / "2x"), pictures);
  fs::remove_all(out);
}

TEST(Generator, RefusesBadCommandLines) {
  // In turn: no arguments, an option without its value, a job count of zero, and an unknown
  // option. All must end with status 2, which keeps a usage error apart from the status 1 of a
  // manifest that cannot be satisfied.
  for (const char* args : {"", "--manifest", "--jobs 0 --manifest m --particles p --out o", "--bogus x"}) {
    std::string cmd = quoted(LUMARINE_ASSETGEN) + " " + args + " > /dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so WEXITSTATUS has a meaning only once
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(rc)) << args;
    EXPECT_EQ(WEXITSTATUS(rc), 2) << args;
  }
}

TEST(Generator, FailsWhenTheManifestNamesSomethingItCannotMake) {
  const fs::path dir = fs::path(LUMARINE_TEST_TMP) / "badmanifest";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // generator starts. The leading newline puts the extra name on its own line even if the manifest
  // does not end with one.
  std::ofstream(dir / "manifest.txt") << slurp(LUMARINE_ASSET_MANIFEST) << "\nnot_drawn_anywhere.png\n";
  const std::string cmd = quoted(LUMARINE_ASSETGEN) + " --manifest " +
                          quoted((dir / "manifest.txt").string()) + " --particles " +
                          quoted(LUMARINE_PARTICLE_SOURCES) + " --out " + quoted((dir / "out").string()) +
                          " > /dev/null 2> " + quoted((dir / "err.txt").string());
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  EXPECT_NE(slurp(dir / "err.txt").find("not_drawn_anywhere.png is in the manifest but nothing makes it"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out")) << "nothing is written when the lists disagree";
  fs::remove_all(dir);
}

}  // namespace

namespace {

// Runs the generator into `out` with a cache and returns its summary line.
std::string runCached(const fs::path& out, const fs::path& cache) {
  // The log lies beside the output folder, not in it, so it never becomes an entry the generator
  // could prune. The caller must have created the parent folder, and each run overwrites the log,
  // so the returned text belongs to this run alone.
  const fs::path log = out.parent_path() / "run.log";
  const std::string cmd = quoted(LUMARINE_ASSETGEN) + " --manifest " + quoted(LUMARINE_ASSET_MANIFEST) +
                          " --particles " + quoted(LUMARINE_PARTICLE_SOURCES) + " --out " +
                          quoted(out.string()) + " --cache " + quoted(cache.string()) + " > " +
                          quoted(log.string());
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return slurp(log);
}

TEST(Generator, SkipsUnchangedFilesAndRepairsTamperedOnes) {
  const fs::path dir = fs::path(LUMARINE_TEST_TMP) / "cached";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path out = dir / "out", cache = dir / "cache.txt";
  // The first run only fills the folder and the cache. The second must then find nothing to do,
  // which its summary line shows.
  runCached(out, cache);
  const std::string warm = runCached(out, cache);
  // The leading space matters: without it, "10 encoded" would match as well.
  EXPECT_NE(warm.find(" 0 encoded, 0 written, 0 removed"), std::string::npos) << warm;
  // One damaged file in each folder, so that repair is tested for pictures and twins alike.
  const fs::path victim = out / "uselips3.png", twin = out / "2x" / "usehair2.png";
  const std::string good = slurp(victim), goodTwin = slurp(twin);
  std::ofstream(victim, std::ios::binary | std::ios::trunc) << "not a png";
  std::ofstream(twin, std::ios::binary | std::ios::trunc) << "not a png either";
  std::ofstream(out / "stale.png") << "left over";
  std::ofstream(out / "2x" / "stale.png") << "left over too";
  std::ofstream(out / "CTestTestfile.cmake") << "the build's own";
  const std::string repair = runCached(out, cache);
  // The two damaged files account for the 2 encoded and 2 written, the two stale.png files for the
  // 2 removed. The .cmake file must not raise that last number.
  EXPECT_NE(repair.find(" 2 encoded, 2 written, 2 removed"), std::string::npos) << repair;
  EXPECT_TRUE(slurp(victim) == good);
  EXPECT_TRUE(slurp(twin) == goodTwin);
  EXPECT_FALSE(fs::exists(out / "stale.png"));
  EXPECT_FALSE(fs::exists(out / "2x" / "stale.png"));
  EXPECT_TRUE(fs::exists(out / "CTestTestfile.cmake")) << "only assets are pruned";
  fs::remove_all(dir);
}

}  // namespace

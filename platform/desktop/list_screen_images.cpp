// Build-time helper: makes each of the game's screens headless, as the game would open it (for each
// of the three girls, where what it shows depends on the girl chosen), steps it a few frames, and
// writes the pictures it showed or made ready, as rows of the table of screen_picture (see
// app/screen_pictures.h), one a line. The desktop game is built with that table: it decodes the
// first screen's pictures while it opens its window, and those of the screens that can open next
// while a screen idles. With --sounds, it also writes the sound effects each screen plays in its
// first seconds, in the same rows: the browser's packages hold those with the screen's opening files.
//
//   list_screen_images ASSET_DIR OUT_FILE [--sounds SOUNDS_FILE] [SCREEN...]
//   (default: every screen the app makes)
//
// A screen that cannot be made, or that shows no picture, fails the build: a table that no longer
// matches the screens costs frames, not correctness (pictures not in it are decoded when first
// shown), and would go unnoticed.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_navigation.h"
#include "app/globals.h"
#include "engine/headless/plain_files.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "platform/session.h"

namespace {

constexpr int kGirls = 3;
constexpr int kFrames = 10;  // a sixth of a second: what a screen shows as it opens
// Two seconds: a greeting may come a moment after the screen, and a sound that has not arrived is
// silence on the page, where a picture would only show late.
constexpr int kSoundFrames = 120;

std::string literal(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void imagesOf(const engine::Node& node, std::set<std::string>& names) {
  if (auto image = node.imageName()) names.insert(*image);
  for (const auto& child : node.children()) imagesOf(*child, names);
}

// The sound effects named by the "sfx NAME" lines of `lines`, in order, each once.
void soundsIn(std::FILE* lines, std::vector<std::string>& sounds) {
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, lines)) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (line.rfind("sfx ", 0) != 0) continue;
    std::string name = line.substr(4);
    if (std::find(sounds.begin(), sounds.end(), name) == sounds.end()) sounds.push_back(std::move(name));
  }
}

// The pictures the screen of type `type` shows with girl `girl` chosen, in the order the texture
// cache came to know them, and (into `sounds`, where given) the effects it plays in its first
// seconds; nothing when it cannot be made.
std::optional<std::vector<std::string>> picturesOf(const std::string& assetDir, std::string_view type,
                                                   int girl, std::vector<std::string>* sounds) {
  engine::headless::PlainFiles files;
  platform::Session::Config config;
  config.assetDir = assetDir;
  config.files = &files;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> lines(sounds ? std::tmpfile() : nullptr, &std::fclose);
  if (sounds && !lines) return std::nullopt;
  config.out = lines.get();
  platform::Session session(config, std::make_unique<game_app>());
  if (!session.launch()) return std::nullopt;
  session.tick(1.0f / 60);
  const engine::TextureCache& textures = session.director().textures();
  // What the screen made itself, and what it shows that the launch had made already.
  const engine::TextureId before = static_cast<engine::TextureId>(textures.count());
  Girl_No = girl;
  std::unique_ptr<engine::Scene> scene = navigation::installed().again(type);
  const engine::Scene* made = scene.get();
  if (!made) return std::nullopt;
  const long launched = lines ? std::ftell(lines.get()) : 0;
  session.director().replaceScene(std::move(scene));
  std::set<std::string> shown;
  for (int i = 0; i < kFrames; ++i) {
    session.tick(1.0f / 60);
    if (session.director().runningScene() != made) return std::nullopt;
    imagesOf(*made, shown);
  }
  if (sounds) {
    for (int i = kFrames; i < kSoundFrames && session.director().runningScene() == made; ++i)
      session.tick(1.0f / 60);
    std::fflush(lines.get());
    if (std::fseek(lines.get(), launched, SEEK_SET) != 0) return std::nullopt;
    soundsIn(lines.get(), *sounds);
  }
  std::vector<std::string> out;
  // Id 0 is the cache's own placeholder; missing pictures are not worth decoding ahead.
  for (engine::TextureId id = 1; id < textures.count(); ++id) {
    const engine::Texture& t = textures.byId(id);
    if (!t.placeholder && (id >= before || shown.count(t.name))) out.push_back(t.name);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: list_screen_images ASSET_DIR OUT_FILE [SCREEN...]\n");
    return 2;
  }
  std::vector<std::string> screens(argv + 3, argv + argc);
  std::string soundsFile;
  if (screens.size() >= 2 && screens[0] == "--sounds") {
    soundsFile = screens[1];
    screens.erase(screens.begin(), screens.begin() + 2);
  }
  std::string soundRows;
  if (screens.empty())
    for (std::string_view type : game_navigation::screen_types()) screens.emplace_back(type);
  std::string rows;
  for (const std::string& type : screens) {
    std::map<int, std::vector<std::string>> byGirl;
    std::vector<std::string> sounds;  // any girl's
    for (int girl = 1; girl <= kGirls; ++girl) {
      auto pictures = picturesOf(argv[1], type, girl, soundsFile.empty() ? nullptr : &sounds);
      if (!pictures) {
        std::fprintf(stderr, "list_screen_images: the screen '%s' cannot be made (girl %d)\n", type.c_str(),
                     girl);
        return 1;
      }
      if (pictures->empty()) {
        std::fprintf(stderr, "list_screen_images: the screen '%s' shows no picture from '%s' (girl %d)\n",
                     type.c_str(), argv[1], girl);
        return 1;
      }
      byGirl[girl] = std::move(*pictures);
    }
    const bool anyGirl = byGirl[1] == byGirl[2] && byGirl[2] == byGirl[3];
    for (int girl = 1; girl <= kGirls; ++girl) {
      for (const std::string& name : byGirl[girl])
        rows.append("{")
            .append(literal(type))
            .append(", ")
            .append(std::to_string(anyGirl ? 0 : girl))
            .append(", ")
            .append(literal(name))
            .append("},\n");
      if (anyGirl) break;
    }
    for (const std::string& name : sounds)
      soundRows.append("{").append(literal(type)).append(", 0, ").append(literal(name)).append("},\n");
  }
  if (!soundsFile.empty()) {
    std::ofstream out(soundsFile, std::ios::binary);
    out << soundRows;
    out.close();
    if (!out) {
      std::fprintf(stderr, "list_screen_images: cannot write %s\n", soundsFile.c_str());
      return 1;
    }
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << rows;
  out.close();
  if (!out) {
    std::fprintf(stderr, "list_screen_images: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

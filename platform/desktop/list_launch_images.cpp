// Build-time helper: launches the game headless and writes the names of the pictures its first screen
// shows, as C++ string literals, one a line. The desktop game is built with that list and has those
// pictures decoded on worker threads while it opens its window (see ShellInfo::launchImages).
//
//   list_launch_images ASSET_DIR OUT_FILE
//
// A list that no longer matches the first screen costs start-up time, not correctness: pictures not
// in it are decoded when first shown, as every later screen's are.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/headless/plain_files.h"
#include "engine/texture.h"
#include "platform/session.h"

namespace {

std::string literal(const std::string& name) {
  std::string out = "\"";
  for (const char c : name) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: list_launch_images ASSET_DIR OUT_FILE\n");
    return 2;
  }
  engine::headless::PlainFiles files;
  platform::Session::Config config;
  config.assetDir = argv[1];
  config.files = &files;
  config.out = nullptr;
  platform::Session session(config, std::make_unique<game_app>());
  if (!session.launch()) {
    std::fprintf(stderr, "list_launch_images: the game did not launch\n");
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  const engine::TextureCache& textures = session.director().textures();
  int listed = 0;
  // Id 0 is the cache's own placeholder; missing pictures are not worth decoding ahead.
  for (engine::TextureId id = 1; id < textures.count(); ++id) {
    const engine::Texture& t = textures.byId(id);
    if (t.placeholder) continue;
    out << literal(t.name) << ",\n";
    ++listed;
  }
  out.close();
  if (!out) {
    std::fprintf(stderr, "list_launch_images: cannot write %s\n", argv[2]);
    return 1;
  }
  if (listed == 0) std::fprintf(stderr, "list_launch_images: warning: the first screen shows no picture\n");
  return 0;
}

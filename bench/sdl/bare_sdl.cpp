// One SDL_RenderGeometry per texture.
#include "bare_sdl.h"

namespace bench {

void BareSdl::add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&corners)[4],
                  SDL_Color color) {
  Group* g = nullptr;
  // A group is keyed by texture and blend mode together, so one texture used with two modes takes
  // two draw calls. Groups are drawn in the order their first quad arrived.
  for (Group& existing : groups_)
    if (existing.texture == texture && existing.blend == blend) g = &existing;
  if (!g) g = &groups_.emplace_back(Group{texture, blend, {}, {}});
  static constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Taken before the four corners go in, so the second quad of a group has base 4 and indices 4,
  // 5, 6, 4, 6, 7.
  const int base = static_cast<int>(g->vertices.size());
  for (int i = 0; i < 4; ++i) g->vertices.push_back(SDL_Vertex{corners[i], color, kUv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) g->indices.push_back(base + i);
}

void BareSdl::draw(SDL_Renderer* renderer) const {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  for (const Group& g : groups_) {
    // The blend mode is state of the texture, which two groups may share, so it is set before each
    // draw.
    SDL_SetTextureBlendMode(g.texture, g.blend);
    SDL_RenderGeometry(renderer, g.texture, g.vertices.data(), static_cast<int>(g.vertices.size()),
                       g.indices.data(), static_cast<int>(g.indices.size()));
  }
}

}  // namespace bench

// The plain SDL program the renderer is measured against: the frame's quads, already in output
// pixels and grouped by texture, drawn with one SDL_RenderGeometry call per texture. Nothing of the
// engine runs per frame, so this is the practical limit of the SDL renderer underneath.
#pragma once

#include <SDL.h>

#include <vector>

namespace bench {

class BareSdl {
 public:
  struct Group {
    SDL_Texture* texture;  // not owned
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };

  // Adds a quad given top-left, top-right, bottom-right, bottom-left in output pixels.
  void add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&corners)[4], SDL_Color color);
  // Clears and draws every group.
  void draw(SDL_Renderer* renderer) const;
  std::size_t calls() const { return groups_.size(); }

 private:
  std::vector<Group> groups_;
};

}  // namespace bench

// Turns a textured quad into SDL geometry that every SDL renderer draws right, cut to a rectangle of
// the output. SDL 2.26's software renderer has two faults this works around:
// - two triangles forming an upright rectangle are drawn as a copy, and when their shared diagonal
//   or texture coordinates call for a flip, the flipped copy maps the texture wrongly and can crash;
// - other triangles that cross the target's edge, or sample the texture's last row and column, can
//   read out of bounds.
// So an upright, unmirrored quad becomes one rectangle with its top-left to bottom-right diagonal
// (the fast unflipped copy), cut exactly; any other quad is cut to the rectangle as a polygon, with
// texture coordinates kept half a texel inside the picture, and fanned into triangles (around its
// centre when it is an upright rectangle, a mirrored picture, so that SDL does not take it for a
// flipped copy).
#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

struct ClipRect {
  float x0, y0, x1, y1;  // output pixels; x0 <= x1, y0 <= y1
  bool contains(const SDL_FPoint& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

class QuadClipper {
 public:
  // `corners` go around the quad (the picture's bottom-left, bottom-right, top-right, top-left);
  // `textureWidth` and `textureHeight` are the texture's pixels. Appends to `vertices` and `indices`;
  // a quad wholly outside adds nothing. A turned quad wholly inside the rectangle (the common case)
  // skips the polygon cutting: it is appended as it is, with the same texture coordinates and
  // triangles the cutting would give it.
  void clip(const SDL_Vertex (&corners)[4], const ClipRect& clip, int textureWidth, int textureHeight,
            std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

 private:
  void upright(const SDL_Vertex (&corners)[4], const ClipRect& clip, std::vector<SDL_Vertex>& vertices,
               std::vector<int>& indices);
  static void whole(const SDL_Vertex (&corners)[4], int textureWidth, int textureHeight,
                    std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);
  void polygon(const SDL_Vertex (&corners)[4], const ClipRect& clip, int textureWidth, int textureHeight,
               std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

  std::vector<SDL_Vertex> a_, b_;  // scratch polygons, reused
};

}  // namespace engine::sdl

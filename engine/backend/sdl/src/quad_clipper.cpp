// Cutting quads to the picture: exactly for upright rectangles, Sutherland-Hodgman for the rest.
#include "engine/sdl/quad_clipper.h"

#include <algorithm>

namespace engine::sdl {

namespace {

// Corner order of the quads the engine hands over.
enum Corner { BL = 0, BR = 1, TR = 2, TL = 3 };

SDL_Vertex lerp(const SDL_Vertex& p, const SDL_Vertex& q, float t) {
  SDL_Vertex v = p;  // the colour is the quad's, the same at every corner
  v.position.x = p.position.x + (q.position.x - p.position.x) * t;
  v.position.y = p.position.y + (q.position.y - p.position.y) * t;
  v.tex_coord.x = p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t;
  v.tex_coord.y = p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t;
  return v;
}

// Keeps the part of `in` where side(v) >= 0; side is linear along an edge.
template <class Side>
void clipEdge(const std::vector<SDL_Vertex>& in, std::vector<SDL_Vertex>& out, Side side) {
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const SDL_Vertex& p = in[i];
    const SDL_Vertex& q = in[(i + 1) % n];
    const float sp = side(p), sq = side(q);
    if (sp >= 0) out.push_back(p);
    if ((sp >= 0) != (sq >= 0)) out.push_back(lerp(p, q, sp / (sp - sq)));
  }
}

// Upright on screen (y down) and not mirrored: the picture's top-left is the screen's top-left and
// its texture coordinates grow rightwards and downwards.
bool isUpright(const SDL_Vertex (&c)[4]) {
  return c[BL].position.y == c[BR].position.y && c[TL].position.y == c[TR].position.y &&
         c[BL].position.x == c[TL].position.x && c[BR].position.x == c[TR].position.x &&
         c[TL].position.x < c[TR].position.x && c[TL].position.y < c[BL].position.y &&
         c[TL].tex_coord.x < c[TR].tex_coord.x && c[TL].tex_coord.y < c[BL].tex_coord.y &&
         c[TL].tex_coord.y == c[TR].tex_coord.y && c[TL].tex_coord.x == c[BL].tex_coord.x &&
         c[BR].tex_coord.x == c[TR].tex_coord.x && c[BR].tex_coord.y == c[BL].tex_coord.y;
}

// Four corners joined by horizontal and vertical edges.
bool isRectangle(const SDL_Vertex* p, std::size_t n) {
  if (n != 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    const SDL_FPoint a = p[i].position, b = p[(i + 1) % 4].position;
    if (a.x != b.x && a.y != b.y) return false;
  }
  return true;
}

// Texture coordinates kept half a texel inside the picture (see the header).
void clampToTexels(SDL_Vertex* p, std::size_t n, int textureWidth, int textureHeight) {
  const float du = 0.5f / static_cast<float>(std::max(textureWidth, 1));
  const float dv = 0.5f / static_cast<float>(std::max(textureHeight, 1));
  for (std::size_t i = 0; i < n; ++i) {
    p[i].tex_coord.x = std::clamp(p[i].tex_coord.x, du, 1 - du);
    p[i].tex_coord.y = std::clamp(p[i].tex_coord.y, dv, 1 - dv);
  }
}

}  // namespace

void QuadClipper::upright(const SDL_Vertex (&c)[4], const ClipRect& r, std::vector<SDL_Vertex>& vertices,
                          std::vector<int>& indices) {
  const SDL_FPoint p0 = c[TL].position, p1 = c[BR].position;
  const SDL_FPoint t0 = c[TL].tex_coord, t1 = c[BR].tex_coord;
  const float x0 = std::max(p0.x, r.x0), x1 = std::min(p1.x, r.x1);
  const float y0 = std::max(p0.y, r.y0), y1 = std::min(p1.y, r.y1);
  if (!(x0 < x1) || !(y0 < y1)) return;
  auto u = [&](float x) {
    return x == p0.x ? t0.x : x == p1.x ? t1.x : t0.x + (t1.x - t0.x) * (x - p0.x) / (p1.x - p0.x);
  };
  auto v = [&](float y) {
    return y == p0.y ? t0.y : y == p1.y ? t1.y : t0.y + (t1.y - t0.y) * (y - p0.y) / (p1.y - p0.y);
  };
  const SDL_Color col = c[0].color;
  const int base = static_cast<int>(vertices.size());
  // Top-left, top-right, bottom-right, bottom-left: the two triangles share the unflipped diagonal.
  vertices.push_back({{x0, y0}, col, {u(x0), v(y0)}});
  vertices.push_back({{x1, y0}, col, {u(x1), v(y0)}});
  vertices.push_back({{x1, y1}, col, {u(x1), v(y1)}});
  vertices.push_back({{x0, y1}, col, {u(x0), v(y1)}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void QuadClipper::polygon(const SDL_Vertex (&c)[4], const ClipRect& r, int textureWidth, int textureHeight,
                          std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  a_.assign(c, c + 4);
  clipEdge(a_, b_, [&](const SDL_Vertex& p) { return p.position.x - r.x0; });
  clipEdge(b_, a_, [&](const SDL_Vertex& p) { return r.x1 - p.position.x; });
  clipEdge(a_, b_, [&](const SDL_Vertex& p) { return p.position.y - r.y0; });
  clipEdge(b_, a_, [&](const SDL_Vertex& p) { return r.y1 - p.position.y; });
  if (a_.size() < 3) return;
  clampToTexels(a_.data(), a_.size(), textureWidth, textureHeight);
  const int base = static_cast<int>(vertices.size());
  const int count = static_cast<int>(a_.size());
  if (!isRectangle(a_.data(), a_.size())) {
    // Turned geometry: a fan from the first corner, which SDL draws as triangles.
    vertices.insert(vertices.end(), a_.begin(), a_.end());
    for (int i = 1; i + 1 < count; ++i)
      for (int k : {0, i, i + 1}) indices.push_back(base + k);
    return;
  }
  // An upright rectangle (a mirrored picture): fanned around its centre, so that SDL does not take
  // it for a flipped copy.
  SDL_Vertex centre = a_[0];
  centre.position = {0, 0};
  centre.tex_coord = {0, 0};
  for (const SDL_Vertex& p : a_) {
    centre.position.x += p.position.x / 4;
    centre.position.y += p.position.y / 4;
    centre.tex_coord.x += p.tex_coord.x / 4;
    centre.tex_coord.y += p.tex_coord.y / 4;
  }
  vertices.push_back(centre);
  vertices.insert(vertices.end(), a_.begin(), a_.end());
  for (int i = 0; i < count; ++i)
    for (int k : {0, 1 + i, 1 + (i + 1) % count}) indices.push_back(base + k);
}

void QuadClipper::whole(const SDL_Vertex (&c)[4], int textureWidth, int textureHeight,
                        std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), c, c + 4);
  clampToTexels(vertices.data() + base, 4, textureWidth, textureHeight);
  for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
}

void QuadClipper::clip(const SDL_Vertex (&corners)[4], const ClipRect& r, int textureWidth, int textureHeight,
                       std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  if (isUpright(corners)) {
    upright(corners, r, vertices, indices);
    return;
  }
  // A mirrored upright rectangle still goes the long way: it must be fanned around its centre.
  if (r.contains(corners[0].position) && r.contains(corners[1].position) && r.contains(corners[2].position) &&
      r.contains(corners[3].position) && !isRectangle(corners, 4)) {
    whole(corners, textureWidth, textureHeight, vertices, indices);
    return;
  }
  polygon(corners, r, textureWidth, textureHeight, vertices, indices);
}

}  // namespace engine::sdl

// Turning quads into safe SDL geometry: upright quads as one unflipped rectangle cut exactly, every
// other quad as a polygon inside the rectangle with its texture coordinates half a texel inside.
#include "engine/sdl/quad_clipper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

constexpr ClipRect kClip{0, 0, 100, 100};

// A quad around (cx, cy) of half-size (hw, hh) on screen (y down), turned by `degrees`, in the
// engine's corner order (the picture's bottom-left first), mirrored left to right if asked.
void quad(SDL_Vertex (&out)[4], float cx, float cy, float hw, float hh, float degrees = 0,
          bool mirrored = false) {
  const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
  const float m = mirrored ? -1.0f : 1.0f;
  const float dx[4] = {-hw * m, hw * m, hw * m, -hw * m}, dy[4] = {hh, hh, -hh, -hh};
  const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    const float x = degrees == 0 ? dx[i] : dx[i] * c - dy[i] * s,
                y = degrees == 0 ? dy[i] : dx[i] * s + dy[i] * c;
    out[i] = SDL_Vertex{{cx + x, cy + y}, {9, 8, 7, 6}, uv[i]};
  }
}

float area(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
  float sum = 0;
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    const SDL_FPoint a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return sum / 2;
}

struct Out {
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
};

Out run(const SDL_Vertex (&q)[4], int tw = 10, int th = 20) {
  Out o;
  QuadClipper().clip(q, kClip, tw, th, o.v, o.idx);
  return o;
}

TEST(QuadClipper, AnUprightQuadIsOneRectangleWithTheUnflippedDiagonal) {
  SDL_Vertex q[4];
  quad(q, 50, 50, 20, 10);
  Out o;
  o.v.resize(3);  // what a batch already holds
  QuadClipper().clip(q, kClip, 10, 20, o.v, o.idx);
  ASSERT_EQ(o.v.size(), 7u);
  EXPECT_EQ(o.idx, (std::vector<int>{3, 4, 5, 3, 5, 6}));
  // Top-left, top-right, bottom-right, bottom-left, with the texture's own corners.
  const float x[4] = {30, 70, 70, 30}, y[4] = {40, 40, 60, 60}, u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(o.v[3 + i].position.x, x[i]);
    EXPECT_EQ(o.v[3 + i].position.y, y[i]);
    EXPECT_EQ(o.v[3 + i].tex_coord.x, u[i]);
    EXPECT_EQ(o.v[3 + i].tex_coord.y, v[i]);
    EXPECT_EQ(o.v[3 + i].color.r, 9);
  }
}

TEST(QuadClipper, AnUprightQuadAcrossTheEdgesIsCutExactly) {
  SDL_Vertex q[4];
  quad(q, 0, 100, 50, 25);  // x -50..50, y 75..125: its top-right quarter... half is inside
  const Out o = run(q);
  ASSERT_EQ(o.v.size(), 4u);
  EXPECT_FLOAT_EQ(area(o.v, o.idx), 50 * 25);
  for (const SDL_Vertex& p : o.v) {
    EXPECT_TRUE(kClip.contains(p.position));
    EXPECT_FLOAT_EQ(p.tex_coord.x, (p.position.x + 50) / 100);
    EXPECT_FLOAT_EQ(p.tex_coord.y, (p.position.y - 75) / 50);
  }
}

TEST(QuadClipper, AQuadOutsideAddsNothing) {
  for (float degrees : {0.0f, 30.0f}) {
    SDL_Vertex q[4];
    quad(q, 300, 50, 20, 10, degrees);
    const Out o = run(q);
    EXPECT_TRUE(o.v.empty()) << degrees;
    EXPECT_TRUE(o.idx.empty()) << degrees;
  }
}

TEST(QuadClipper, OtherQuadsAreFannedPolygonsInsideWithTexelInsetCoordinates) {
  struct Case {
    const char* what;
    float cx, cy, hw, hh, degrees;
    bool mirrored;
    bool uprightCut;  // what is left is an upright rectangle
  };
  for (const Case c : {Case{"mirrored, inside", 50, 50, 20, 10, 0, true, true},
                       Case{"mirrored, across", 0, 50, 30, 10, 0, true, true},
                       Case{"turned, inside", 50, 50, 20, 10, 20, false, false},
                       Case{"turned over a corner", 5, 95, 60, 40, 33, false, false},
                       Case{"turned and larger than the rectangle", 50, 50, 500, 500, 45, false, true}}) {
    SCOPED_TRACE(c.what);
    SDL_Vertex q[4];
    quad(q, c.cx, c.cy, c.hw, c.hh, c.degrees, c.mirrored);
    const Out o = run(q, 10, 20);
    ASSERT_GE(o.v.size(), 4u);
    // A fan from vertex 0: the centre of an upright rectangle, with a triangle per edge, so that SDL
    // cannot take two of them for a flipped copy; a corner of anything else.
    EXPECT_EQ(o.idx.size(), (o.v.size() - (c.uprightCut ? 1 : 2)) * 3);
    for (std::size_t i = 0; i < o.idx.size(); i += 3) EXPECT_EQ(o.idx[i], 0);
    for (const SDL_Vertex& p : o.v) {
      EXPECT_TRUE(kClip.contains(p.position)) << p.position.x << "," << p.position.y;
      EXPECT_GE(p.tex_coord.x, 0.05f - 1e-6f);
      EXPECT_LE(p.tex_coord.x, 0.95f + 1e-6f);
      EXPECT_GE(p.tex_coord.y, 0.025f - 1e-6f);
      EXPECT_LE(p.tex_coord.y, 0.975f + 1e-6f);
    }
    const float whole = 4 * c.hw * c.hh;
    EXPECT_LE(area(o.v, o.idx), std::min(whole, 100.0f * 100) * 1.0001f);
    EXPECT_GT(area(o.v, o.idx), 0);
  }
}

TEST(QuadClipper, ATurnedQuadWhollyInsideKeepsItsCornersAsTwoTriangles) {
  for (float degrees : {20.0f, 45.0f, 135.0f, 300.0f}) {
    SCOPED_TRACE(degrees);
    SDL_Vertex q[4];
    quad(q, 50, 50, 20, 10, degrees);
    Out o;
    o.v.resize(2);  // what a batch already holds
    QuadClipper().clip(q, kClip, 10, 20, o.v, o.idx);
    ASSERT_EQ(o.v.size(), 6u);
    EXPECT_EQ(o.idx, (std::vector<int>{2, 3, 4, 2, 4, 5}));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(o.v[2 + i].position.x, q[i].position.x);
      EXPECT_EQ(o.v[2 + i].position.y, q[i].position.y);
      EXPECT_FLOAT_EQ(o.v[2 + i].tex_coord.x, std::clamp(q[i].tex_coord.x, 0.05f, 0.95f));
      EXPECT_FLOAT_EQ(o.v[2 + i].tex_coord.y, std::clamp(q[i].tex_coord.y, 0.025f, 0.975f));
    }
  }
}

TEST(QuadClipper, AMirroredQuadKeepsItsPictureMirrored) {
  SDL_Vertex q[4];
  quad(q, 50, 50, 20, 10, 0, true);
  const Out o = run(q, 1000, 1000);
  for (const SDL_Vertex& p : o.v) EXPECT_NEAR(p.tex_coord.x, (70 - p.position.x) / 40, 1e-3) << p.position.x;
}

}  // namespace
}  // namespace engine::sdl

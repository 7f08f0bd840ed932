// An upright quad covering a rectangle, for renderer tests that draw known shapes.
#pragma once

#include <cstdint>

#include "engine/draw_list.h"
#include "engine/geometry.h"

namespace test_quads {

inline engine::Quad rectQuad(engine::TextureId texture, engine::Rect r, std::uint8_t a = 255,
                             engine::Blend blend = engine::Blend::Alpha) {
  engine::Quad q;
  q.texture = texture;
  q.corners[0] = {r.minX(), r.minY()};
  q.corners[1] = {r.maxX(), r.minY()};
  q.corners[2] = {r.maxX(), r.maxY()};
  q.corners[3] = {r.minX(), r.maxY()};
  q.a = a;
  q.blend = blend;
  return q;
}

}  // namespace test_quads

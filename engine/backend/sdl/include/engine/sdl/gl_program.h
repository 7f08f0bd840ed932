// One GL program from a vertex and a fragment shader, for every program the GL renderer draws with.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/sdl/gl_functions.h"

namespace engine::sdl {

struct GlAttribute {
  unsigned location;
  const char* name;
};

// Compiles both shaders (each given the version line and precision that suit the context: desktop
// GLSL 1.10, or GLSL ES 1.00 at highp where the driver has it), binds `attributes` to their
// locations and links. The program, or 0 with the compiler's or linker's log in `error` (if given).
unsigned linkGlProgram(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource,
                       std::initializer_list<GlAttribute> attributes, std::string* error);

// The fragment shader that draws the texel as it is, from `u_texture` at the varying `v_uv`: the
// batcher's untinted quads and the frame texture's copy.
inline constexpr const char* kTexelFragmentShader = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv);
}
)";

}  // namespace engine::sdl

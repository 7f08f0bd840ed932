// The ES 2 quad batcher: one program, one streamed vertex buffer, one static index buffer.
#include "engine/sdl/gl_quad_batcher.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/sdl/gl_program.h"

namespace engine::sdl {

namespace {

enum Attribute : unsigned { kPosition = 0, kUv = 1, kColor = 2 };

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_map;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position * u_map.xy + u_map.zw, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// For quads of colour and opacity 255, which most of a screen's pictures are: the texel as it is,
// which is what the tinting program gives them (a texel times exactly 1.0), without interpolating
// a colour or multiplying by it. On llvmpipe that takes 3 to 9 % off the fill (see the render
// mark's untinted row).
constexpr const char* kUntintedVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
uniform vec4 u_map;
varying vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = vec4(a_position * u_map.xy + u_map.zw, 0.0, 1.0);
}
)";

}  // namespace

std::unique_ptr<GlQuadBatcher> GlQuadBatcher::create(const GlFunctions& gl, std::string* error) {
  std::unique_ptr<GlQuadBatcher> b(new GlQuadBatcher(gl));
  if (!b->build(error)) return nullptr;
  return b;
}

bool GlQuadBatcher::build(std::string* error) {
  const std::pair<const char*, const char*> sources[2] = {{kUntintedVertexShader, kTexelFragmentShader},
                                                          {kVertexShader, kFragmentShader}};
  for (int tinted = 0; tinted < 2; ++tinted) {
    unsigned& program = programs_[tinted];
    program = linkGlProgram(gl_, sources[tinted].first, sources[tinted].second,
                            {{kPosition, "a_position"}, {kUv, "a_uv"}, {kColor, "a_color"}}, error);
    if (!program) return false;
    mapLocations_[tinted] = gl_.GetUniformLocation(program, "u_map");
    gl_.UseProgram(program);
    gl_.Uniform1i(gl_.GetUniformLocation(program, "u_texture"), 0);
  }

  // Two triangles per quad, the same for every frame: uploaded once.
  std::vector<std::uint16_t> indices(kQuadsPerWindow * 6);
  for (std::size_t q = 0; q < kQuadsPerWindow; ++q) {
    const auto v = static_cast<std::uint16_t>(q * 4);
    const std::uint16_t six[6] = {v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 2),
                                  v, static_cast<std::uint16_t>(v + 2), static_cast<std::uint16_t>(v + 3)};
    std::copy(six, six + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  gl_.GenBuffers(1, &indexBuffer_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof indices[0]),
                 indices.data(), GL_STATIC_DRAW);
  gl_.GenBuffers(1, &vertexBuffer_);
  if (gl_.GetError() != GL_NO_ERROR) {
    if (error) *error = "GL refused the batcher's buffers";
    return false;
  }
  return true;
}

GlQuadBatcher::~GlQuadBatcher() {
  if (vertexBuffer_) gl_.DeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) gl_.DeleteBuffers(1, &indexBuffer_);
  for (unsigned program : programs_)
    if (program) gl_.DeleteProgram(program);
}

void GlQuadBatcher::begin(int outputWidth, int outputHeight, const Map& map, const Scissor& scissor,
                          Clear clear) {
  vertices_.clear();
  runs_.clear();
  // The context may have been used by someone else since the last frame: set everything once.
  for (int tinted = 0; tinted < 2; ++tinted) {
    gl_.UseProgram(programs_[tinted]);
    gl_.Uniform4f(mapLocations_[tinted], map.scaleX, map.scaleY, map.offsetX, map.offsetY);
  }
  tinted_ = true;  // the program in use, the last one set
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  for (unsigned a : {kPosition, kUv, kColor}) gl_.EnableVertexAttribArray(a);
  gl_.ActiveTexture(GL_TEXTURE0);
  boundTexture_ = 0;
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  mode_ = -1;
  pointedWindow_ = SIZE_MAX;
  gl_.Viewport(0, 0, outputWidth, outputHeight);
  gl_.ClearColor(0, 0, 0, 1);
  if (clear == Clear::Output) {
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
  }
  // GL counts rows from the bottom.
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(scissor.x, outputHeight - scissor.y - scissor.h, scissor.w, scissor.h);
  if (clear == Clear::Scissor) gl_.Clear(GL_COLOR_BUFFER_BIT);
}

GlQuadBatcher::Vertex* GlQuadBatcher::quad(unsigned texture, Mode mode, bool tinted) {
  const std::size_t index = vertices_.size() / 4;
  tinted = tinted || !untintedProgram_;
  if (!runs_.empty() && runs_.back().texture == texture && runs_.back().mode == mode &&
      runs_.back().tinted == tinted)
    ++runs_.back().count;
  else
    runs_.push_back(Run{texture, mode, tinted, index, 1});
  vertices_.resize(vertices_.size() + 4);
  return &vertices_[index * 4];
}

void GlQuadBatcher::setMode(Mode mode) {
  if (static_cast<int>(mode) == mode_) return;
  if (mode == Mode::Opaque) {
    gl_.Disable(GL_BLEND);
  } else {
    if (mode_ < 0 || mode_ == static_cast<int>(Mode::Opaque)) gl_.Enable(GL_BLEND);
    // The factors SDL's own GL renderer uses for its blend and add modes, so both paths agree.
    if (mode == Mode::Alpha)
      gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  }
  mode_ = static_cast<int>(mode);
}

void GlQuadBatcher::pointAttributes(std::size_t window) {
  if (window == pointedWindow_) return;
  pointedWindow_ = window;
  const auto base = static_cast<std::uintptr_t>(window * kQuadsPerWindow * 4 * sizeof(Vertex));
  const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl_.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
  gl_.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
  gl_.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, r)));
}

void GlQuadBatcher::end() {
  drawCalls_ = flushes_ = 0;
  if (vertices_.empty()) return;
  std::size_t unflushed = 0;  // quads
  const std::size_t bytes = vertices_.size() * sizeof(Vertex);
  // Orphaning: a fresh store each frame, so the upload never waits for last frame's draws to read
  // the old one. It keeps its size, so a steady frame allocates nothing new in the driver either.
  bufferBytes_ = std::max(bufferBytes_, bytes);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  for (const Run& run : runs_) {
    if (run.texture != boundTexture_) {
      gl_.BindTexture(GL_TEXTURE_2D, run.texture);
      boundTexture_ = run.texture;
    }
    setMode(run.mode);
    if (run.tinted != tinted_) {
      gl_.UseProgram(programs_[run.tinted]);
      tinted_ = run.tinted;
    }
    // A run may cross from one window of the index buffer into the next.
    for (std::size_t first = run.first, left = run.count; left > 0;) {
      const std::size_t window = first / kQuadsPerWindow;
      const std::size_t n = std::min(left, (window + 1) * kQuadsPerWindow - first);
      pointAttributes(window);
      const auto offset =
          static_cast<std::uintptr_t>((first - window * kQuadsPerWindow) * 6 * sizeof(std::uint16_t));
      gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(offset));
      ++drawCalls_;
      first += n;
      left -= n;
      unflushed += n;
      if (flushEvery_ > 0 && unflushed >= flushEvery_ && first < vertices_.size() / 4) {
        gl_.Flush();
        ++flushes_;
        unflushed = 0;
      }
    }
  }
}

}  // namespace engine::sdl

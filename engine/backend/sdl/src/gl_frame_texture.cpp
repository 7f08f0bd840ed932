// Keeping the last frame in a texture, and copying it to the window.
#include "engine/sdl/gl_frame_texture.h"

#include <SDL_opengles2.h>

#include "engine/sdl/gl_program.h"

namespace engine::sdl {

namespace {

// The batcher's colour array (2) stays enabled: a program that has no such attribute reads none.
enum Attribute : unsigned { kPosition = 0, kUv = 1 };

// Given their version line and precision by linkGlProgram, as the batcher's are.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

}  // namespace

GlFrameTexture::~GlFrameTexture() {
  release();
  if (corners_) gl_.DeleteBuffers(1, &corners_);
  if (program_) gl_.DeleteProgram(program_);
}

void GlFrameTexture::release() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (texture_) gl_.DeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  width_ = height_ = 0;
}

bool GlFrameTexture::makeProgram() {
  program_ = linkGlProgram(gl_, kVertexShader, kTexelFragmentShader,
                           {{kPosition, "a_position"}, {kUv, "a_uv"}}, nullptr);
  if (!program_) return false;
  gl_.UseProgram(program_);
  gl_.Uniform1i(gl_.GetUniformLocation(program_, "u_texture"), 0);
  // Clip space and texture coordinates of the whole output, texel centres on pixel centres: two
  // triangles of a list, as the batcher draws its quads (Mesa takes such a pair for a rectangle,
  // not a strip).
  const float corners[6][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1},
                               {-1, -1, 0, 0}, {1, 1, 1, 1},  {-1, 1, 0, 1}};
  gl_.GenBuffers(1, &corners_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, corners_);
  gl_.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  return gl_.GetError() == GL_NO_ERROR;
}

bool GlFrameTexture::makeTarget(int width, int height) {
  gl_.GenTextures(1, &texture_);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  // Copied onto an output of its size: nearest sampling reads each texel as it is.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // R, G, B, A, which ES 2 lets every driver draw into. Not B, G, R, A, though windows keep that
  // order: Mesa's CPU rasteriser fills such a texture on a path of its own, a level off here and
  // there from what it draws into the window.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  // A texture that could not be made (no memory) leaves the framebuffer incomplete too.
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    width_ = width;
    height_ = height;
    return true;
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window_));
  release();
  return false;
}

bool GlFrameTexture::bind(int width, int height) {
  if (refused_ || width <= 0 || height <= 0) return false;
  if (!gl_.framebuffers() || (!program_ && !makeProgram())) {
    refused_ = true;
    return false;
  }
  GLint bound = 0;
  gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  window_ = bound;
  if (width == width_ && height == height_) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
  }
  release();
  if (makeTarget(width, height)) return true;
  refused_ = true;
  return false;
}

void GlFrameTexture::unbind() {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window_));
}

void GlFrameTexture::copyToWindow() {
  gl_.Viewport(0, 0, width_, height_);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Disable(GL_BLEND);
  gl_.UseProgram(program_);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, corners_);
  constexpr auto stride = static_cast<GLsizei>(4 * sizeof(float));
  gl_.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl_.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
  gl_.DrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace engine::sdl

// Compiling and linking the GL renderer's programs.
#include "engine/sdl/gl_program.h"

#include <SDL_opengles2.h>

namespace engine::sdl {

namespace {

// The same shaders in both languages. llvmpipe fills measurably faster from desktop GLSL than from
// GLSL ES, and from highp than from mediump (it has no faster half floats: mediump only adds
// conversions), so a desktop context gets desktop GLSL and an ES one highp where it has it.
constexpr const char* kDesktopHead = "#version 110\n";
constexpr const char* kEsVertexHead = "#version 100\n";
constexpr const char* kEsFragmentHead = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

unsigned compile(const GlFunctions& gl, GLenum type, const char* source, std::string* error) {
  const GLuint shader = gl.CreateShader(type);
  const char* parts[2] = {!gl.es()                   ? kDesktopHead
                          : type == GL_VERTEX_SHADER ? kEsVertexHead
                                                     : kEsFragmentHead,
                          source};
  gl.ShaderSource(shader, 2, parts, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[512] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string("shader does not compile: ") + log;
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

unsigned linkGlProgram(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource,
                       std::initializer_list<GlAttribute> attributes, std::string* error) {
  const unsigned vs = compile(gl, GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  const unsigned fs = compile(gl, GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    gl.DeleteShader(vs);
    return 0;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  for (const GlAttribute& a : attributes) gl.BindAttribLocation(program, a.location, a.name);
  gl.LinkProgram(program);
  // Marked for deletion; they go with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[512] = {};
    gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
    if (error) *error = std::string("shader program does not link: ") + log;
    gl.DeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine::sdl

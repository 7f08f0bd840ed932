// The OpenGL ES 2 entry points the GL renderer uses, looked up once from the current context through
// SDL (the same code finds them in desktop Mesa, in an EGL context and on Android, where nothing is
// linked against a GL library at build time).
#pragma once

#include <SDL_opengles2.h>

#include <string>

namespace engine::sdl {

// Every entry point used, as (pointer type, name without the "gl" prefix). One list drives the
// members and the loading, so a function added here is loaded and checked too.
#define LUMARINE_GL_FUNCTIONS(X)                               \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
  X(PFNGLATTACHSHADERPROC, AttachShader)                       \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)             \
  X(PFNGLBUFFERDATAPROC, BufferData)                           \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                     \
  X(PFNGLCLEARPROC, Clear)                                     \
  X(PFNGLCLEARCOLORPROC, ClearColor)                           \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
  X(PFNGLCREATESHADERPROC, CreateShader)                       \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
  X(PFNGLDELETESHADERPROC, DeleteShader)                       \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
  X(PFNGLDISABLEPROC, Disable)                                 \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
  X(PFNGLENABLEPROC, Enable)                                   \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
  X(PFNGLFLUSHPROC, Flush)                                     \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
  X(PFNGLGENTEXTURESPROC, GenTextures)                         \
  X(PFNGLGETERRORPROC, GetError)                               \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                         \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
  X(PFNGLGETSTRINGPROC, GetString)                             \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
  X(PFNGLREADPIXELSPROC, ReadPixels)                           \
  X(PFNGLSCISSORPROC, Scissor)                                 \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                             \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
  X(PFNGLVIEWPORTPROC, Viewport)

// Entry points the renderer can do without: drawing into a texture (core in ES 2 and GL 3, an
// extension before), which keeps the last frame for drawing only its changed part.
#define LUMARINE_GL_FRAMEBUFFER_FUNCTIONS(X)                 \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)               \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus) \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)         \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)     \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)

struct GlFunctions {
#define LUMARINE_GL_MEMBER(type, name) type name = nullptr;
  LUMARINE_GL_FUNCTIONS(LUMARINE_GL_MEMBER)
  LUMARINE_GL_FRAMEBUFFER_FUNCTIONS(LUMARINE_GL_MEMBER)
#undef LUMARINE_GL_MEMBER

  // Looks every entry point up in the context current on this thread. False, with the first missing
  // name in `error`, when one is not there: then none of them may be called. The framebuffer ones
  // may be missing all the same (see framebuffers()).
  bool load(std::string* error);
  // Whether every framebuffer entry point was found; when one was not, none is set.
  bool framebuffers() const {
    return GenFramebuffers != nullptr;
  }
  // Whether the current context is OpenGL ES (its version string begins so) rather than desktop GL.
  bool es() const;
  // Whether the current context is Mesa's llvmpipe (its renderer string names it): frames are filled
  // by the CPU, on threads of the driver's own that start on what they were handed at a flush.
  bool cpuRasteriser() const;
};

}  // namespace engine::sdl

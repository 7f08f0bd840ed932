// Letterboxing, textures and the fade for the ES 2 path; the batcher does the drawing.
#include "engine/sdl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_images.h"

namespace engine::sdl {

namespace {
// Image corners in the order the quad gives them (BL, BR, TR, TL); images are stored top row first.
constexpr float kUv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
constexpr int kCheckerCells = 8;

// Whether the corners are the picture mapped affinely (what every node's transform gives), so that a
// part of it can be cut out by its texture coordinates alone. Scene pixels.
bool parallelogram(const Vec2 (&c)[4]) {
  constexpr float kSlack = 1.0f / 64;
  return std::fabs(c[0].x + c[2].x - c[1].x - c[3].x) <= kSlack &&
         std::fabs(c[0].y + c[2].y - c[1].y - c[3].y) <= kSlack;
}
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(SDL_Window* window, SdlImages& images, std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(window, images));
  if (!r->build(error)) return nullptr;
  return r;
}

bool GlRenderer::build(std::string* error) {
  if (!SDL_GL_GetCurrentContext()) {
    if (error) *error = "no current GL context";
    return false;
  }
  if (!gl_.load(error)) return false;
  batcher_ = GlQuadBatcher::create(gl_, error);
  if (!batcher_) return false;
  // Desktop GL takes B, G, R, A bytes into an RGBA texture; ES 2 only with an extension, and then as
  // a texture of that order.
  const auto* extensions = reinterpret_cast<const char*>(gl_.GetString(GL_EXTENSIONS));
  const bool es = gl_.es();
  bgra_ = !es || (extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888"));
  bgraInternal_ = es ? GL_BGRA_EXT : GL_RGBA;
  frame_ = std::make_unique<GlFrameTexture>(gl_);
  // On a CPU rasteriser a texture's copy to the window costs about what drawing the title screen
  // whole does, where a back buffer kept across swaps costs nothing. A GPU copies a texture for
  // next to nothing, and a tiling one would reload a kept back buffer at every frame, busy or not:
  // there the texture, drawn into only while the changes are small.
  keep_ = gl_.cpuRasteriser() && preserved_.holds() ? Keep::BackBuffer
          : gl_.framebuffers()                      ? Keep::Texture
                                                    : Keep::Nowhere;
  // A magenta and white checker: impossible to mistake for art, so a missing image shows.
  std::uint8_t cells[kCheckerCells * kCheckerCells * 4];
  for (int i = 0; i < kCheckerCells * kCheckerCells; ++i) {
    const bool white = (i % kCheckerCells + i / kCheckerCells) % 2 != 0;
    const std::uint8_t c[4] = {255, static_cast<std::uint8_t>(white ? 255 : 0), 255, 255};
    std::memcpy(cells + i * 4, c, 4);
  }
  checker_.texture = upload(kCheckerCells, kCheckerCells, cells, GL_RGBA, /*nearest=*/true);
  checker_.made = checker_.opaque = true;
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = upload(1, 1, white, GL_RGBA, /*nearest=*/true);
  if (!checker_.texture || !white_ || gl_.GetError() != GL_NO_ERROR) {
    if (error) *error = "GL refused the renderer's textures";
    return false;
  }
  return true;
}

GlRenderer::~GlRenderer() {
  if (!batcher_) return;  // nothing was loaded, nothing was made
  forgetPictures();
  forgetAhead();
  for (unsigned t : {checker_.texture, white_})
    if (t) gl_.DeleteTextures(1, &t);
}

std::string GlRenderer::glRendererName() const {
  const GLubyte* name = gl_.GetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

void GlRenderer::applyFilter(unsigned texture, bool nearest) {
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  const GLint f = nearest ? GL_NEAREST : GL_LINEAR;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

unsigned GlRenderer::upload(int w, int h, const void* pixels, unsigned format, bool nearest) {
  GLuint t = 0;
  gl_.GenTextures(1, &t);
  if (!t) return 0;
  applyFilter(t, nearest);
  // ES 2 samples pictures of any size only without repeat or mipmaps.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const GLint internal = static_cast<GLint>(format == GL_BGRA_EXT ? bgraInternal_ : format);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  if (gl_.GetError() != GL_NO_ERROR) {
    gl_.DeleteTextures(1, &t);
    return 0;
  }
  return t;
}

GlRenderer::Picture GlRenderer::makePicture(SDL_Surface* s) {
  Picture p;
  p.made = true;
  // Decoded pixels are B, G, R, A bytes. Where the driver takes those as they are, they go up
  // unconverted, and llvmpipe fills from them faster (its 2D fast path reads only that order);
  // plain ES 2 takes R, G, B, A only: converted once, at upload.
  const bool asDecoded = bgra_ && s && s->format->format == SDL_PIXELFORMAT_BGRA32;
  SurfacePtr converted(s && !asDecoded ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
  SDL_Surface* rgba = asDecoded ? s : converted.get();
  if (rgba && rgba->w > 0 && rgba->h > 0) {
    const int rowBytes = rgba->w * 4;
    std::vector<std::uint8_t> packed;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    if (rgba->pitch != rowBytes) {
      // ES 2 cannot be told a row length: pack the rows.
      packed.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(rgba->h));
      for (int y = 0; y < rgba->h; ++y)
        std::memcpy(packed.data() + static_cast<std::size_t>(y * rowBytes), pixels + y * rgba->pitch,
                    static_cast<std::size_t>(rowBytes));
      pixels = packed.data();
    }
    measure(p, pixels, rgba->w, rgba->h);
    p.texture = upload(rgba->w, rgba->h, pixels, asDecoded ? GL_BGRA_EXT : GL_RGBA,
                       scaleMode_ == SDL_ScaleModeNearest);
  }
  return p;
}

const GlRenderer::Picture& GlRenderer::pictureFor(const Texture& tex) {
  if (tex.id >= pictures_.size()) pictures_.resize(tex.id + 1);
  Picture& p = pictures_[tex.id];
  if (!p.made) {
    auto ahead = tex.placeholder ? ahead_.end() : ahead_.find(tex.path);
    if (ahead != ahead_.end()) {
      p = ahead->second;
      ahead_.erase(ahead);
    } else {
      p = makePicture(!tex.placeholder && !tex.path.empty() ? images_.surface(tex.path) : nullptr);
    }
  }
  return p.texture ? p : checker_;
}

std::size_t GlRenderer::uploadAhead(const std::string& path) {
  if (ahead_.count(path)) return 0;
  SDL_Surface* s = images_.aheadSurface(path);
  if (!s) return 0;
  Picture p = makePicture(s);
  if (!p.texture) return 0;  // made again, the usual way, when it is drawn
  ahead_.emplace(path, p);
  return static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
}

void GlRenderer::measure(Picture& p, const std::uint8_t* pixels, int w, int h) {
  // Alpha is the fourth byte of a texel in both orders uploaded.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
    for (int x = 0; x < w; ++x) {
      const std::uint8_t a = row[x * 4 + 3];
      opaque = opaque && a == 255;
      if (a == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  p.opaque = opaque;
  p.clear = x1 < 0;
  if (p.clear || opaque) return;
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(w, x1 + 2);
  y1 = std::min(h, y1 + 2);
  // Not worth the corners' arithmetic for a margin of a few per cent.
  constexpr double kWorthIt = 0.9;
  if (static_cast<double>(x1 - x0) * (y1 - y0) > kWorthIt * w * h) return;
  p.trimmed = true;
  p.u0 = static_cast<float>(x0) / static_cast<float>(w);
  p.u1 = static_cast<float>(x1) / static_cast<float>(w);
  p.v0 = static_cast<float>(y0) / static_cast<float>(h);
  p.v1 = static_cast<float>(y1) / static_cast<float>(h);
}

void GlRenderer::forgetPictures() {
  for (Picture& p : pictures_)
    if (p.texture) gl_.DeleteTextures(1, &p.texture);
  pictures_.clear();
}

void GlRenderer::forgetAhead() {
  for (auto& [path, p] : ahead_)
    if (p.texture) gl_.DeleteTextures(1, &p.texture);
  ahead_.clear();
}

void GlRenderer::setScaleMode(SDL_ScaleMode mode) {
  scaleMode_ = mode;
  kept_ = false;  // its pictures were sampled the other way
  for (const Picture& p : pictures_)
    if (p.texture) applyFilter(p.texture, mode == SDL_ScaleModeNearest);
  for (const auto& [path, p] : ahead_)
    if (p.texture) applyFilter(p.texture, mode == SDL_ScaleModeNearest);
}

void GlRenderer::chooseScaleModeBySize(Size pictureSize) {
  exactSize_ = pictureSize;
}

void GlRenderer::render(const DrawList& list, const TextureCache& textures) {
  draw(list, textures, nullptr);
}

void GlRenderer::renderChanged(const DrawList& list, const TextureCache& textures, const Damage& changed) {
  draw(list, textures, &changed);
}

void GlRenderer::draw(const DrawList& list, const TextureCache& textures, const Damage* changed) {
  // A fade darkens every pixel; the kept frame never holds one.
  if (list.fade() != 0) changed = nullptr;
  if (&textures != cache_ || textures.generation() != generation_) {
    // Texture ids are only unique within one cache, and its files may have changed under them.
    forgetPictures();
    cache_ = &textures;
    generation_ = textures.generation();
    kept_ = false;
  }
  if (images_.releases() != releasesSeen_) {
    // The images' budget let pictures go: their copies here go too. Made again from the same files
    // they draw the same pixels, so the kept frame stays good.
    releasesSeen_ = images_.releases();
    for (std::size_t id = 0; id < pictures_.size(); ++id)
      if (Picture& p = pictures_[id];
          p.texture && !images_.holds(textures.byId(static_cast<TextureId>(id)).path)) {
        gl_.DeleteTextures(1, &p.texture);
        p = Picture{};
      }
    for (auto it = ahead_.begin(); it != ahead_.end();)
      if (!images_.holds(it->first)) {
        gl_.DeleteTextures(1, &it->second.texture);
        it = ahead_.erase(it);
      } else {
        ++it;
      }
  }
  int outW = 0, outH = 0;
  SDL_GL_GetDrawableSize(window_, &outW, &outH);
  const Letterbox before = letterbox_;
  letterbox_ = Letterbox::fit(list.screen(), outW, outH);
  if (exactSize_) {
    const SDL_ScaleMode mode = letterbox_.scaleModeFor(*exactSize_);
    if (mode != scaleMode_) setScaleMode(mode);
  }
  // The kept frame is of another size, or its pictures were sampled otherwise (setScaleMode).
  if (outW != keptW_ || outH != keptH_ || !(letterbox_ == before)) kept_ = false;
  if (keep_ == Keep::BackBuffer && !preserved_.holds()) {
    // A new surface that will not keep its pixels (see GlPreservedSwap).
    keep_ = gl_.framebuffers() ? Keep::Texture : Keep::Nowhere;
    kept_ = false;
  }
  GlQuadBatcher::Scissor area;
  letterbox_.area(area.x, area.y, area.w, area.h);
  // Scene (y up) -> output pixels (Letterbox::toOutput) -> clip space, as one scale and offset the
  // vertex shader applies: the corners are copied as the list gives them.
  GlQuadBatcher::Map map;
  if (outW > 0 && outH > 0) {
    const float s = letterbox_.scale;
    map.scaleX = 2 * s / static_cast<float>(outW);
    map.offsetX = 2 * letterbox_.offsetX / static_cast<float>(outW) - 1;
    map.scaleY = 2 * s / static_cast<float>(outH);
    map.offsetY = 1 - 2 * (letterbox_.offsetY + list.screen().height * s) / static_cast<float>(outH);
  }
  const std::optional<GlQuadBatcher::Scissor> part = changed ? partOf(*changed, area) : std::nullopt;
  // In a texture only a small change is drawn: a large one, or one of no known extent, goes
  // straight into the window, keeping nothing, so that a screen that changes all over pays no copy.
  const bool intoTexture = keep_ == Keep::Texture && part && frame_->bind(outW, outH);
  const bool keeps = (intoTexture || keep_ == Keep::BackBuffer) && list.fade() == 0;
  lastPart_ = keeps && kept_ && part ? Part::Changed : keeps ? Part::WholeKept : Part::Whole;
  if (lastPart_ == Part::Changed) {
    // Only the pixels in `part` change; every quad that touches one is drawn again there, in
    // order, over the background cleared as a whole frame clears it.
    const Damage within = sceneBoxOf(*part);
    batcher_->begin(outW, outH, map, *part, GlQuadBatcher::Clear::Scissor);
    addQuads(list, textures, &within);
  } else {
    batcher_->begin(outW, outH, map, area);
    addQuads(list, textures, nullptr);
    addFade(list);
  }
  endFrame();
  kept_ = keeps;
  keptW_ = outW;
  keptH_ = outH;
  if (intoTexture) {
    frame_->unbind();
    frame_->copyToWindow();
  }
}

bool GlRenderer::keepFramesIn(Keep keep) {
  const bool possible = keep == Keep::Nowhere ||
                        (keep == Keep::Texture && gl_.framebuffers() && !frame_->refused()) ||
                        (keep == Keep::BackBuffer && preserved_.holds());
  if (!possible) return false;
  keep_ = keep;
  kept_ = false;
  return true;
}

std::optional<GlQuadBatcher::Scissor> GlRenderer::partOf(const Damage& changed,
                                                         const GlQuadBatcher::Scissor& area) const {
  const bool finite = std::isfinite(changed.x0) && std::isfinite(changed.y0) && std::isfinite(changed.x1) &&
                      std::isfinite(changed.y1);
  if (!finite || area.w <= 0 || area.h <= 0) return std::nullopt;
  // Output pixels, y down, the box cut to the screen first: nothing large reaches an int. A pixel
  // more on every side for rounding in the vertex transform.
  const Size screen = letterbox_.visible;
  const Vec2 topLeft = letterbox_.toOutput(
      {std::clamp(changed.x0, 0.0f, screen.width), std::clamp(changed.y1, 0.0f, screen.height)});
  const Vec2 bottomRight = letterbox_.toOutput(
      {std::clamp(changed.x1, 0.0f, screen.width), std::clamp(changed.y0, 0.0f, screen.height)});
  const int x0 = std::max(area.x, static_cast<int>(std::floor(topLeft.x)) - 1);
  const int y0 = std::max(area.y, static_cast<int>(std::floor(topLeft.y)) - 1);
  const int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(bottomRight.x)) + 1);
  const int y1 = std::min(area.y + area.h, static_cast<int>(std::ceil(bottomRight.y)) + 1);
  GlQuadBatcher::Scissor part{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // Past a third of the picture a part saves little, and in a texture it costs the copy besides.
  if (3.0 * part.w * part.h > static_cast<double>(area.w) * area.h) return std::nullopt;
  return part;
}

Damage GlRenderer::sceneBoxOf(const GlQuadBatcher::Scissor& part) const {
  // A scene pixel more on every side: a quad that reaches a pixel of the part by a hair is drawn.
  const Vec2 a = letterbox_.toScene({static_cast<float>(part.x), static_cast<float>(part.y + part.h)});
  const Vec2 b = letterbox_.toScene({static_cast<float>(part.x + part.w), static_cast<float>(part.y)});
  return Damage{a.x - 1, a.y - 1, b.x + 1, b.y + 1};
}

void GlRenderer::addQuads(const DrawList& list, const TextureCache& textures, const Damage* within) {
  for (const Quad& q : list.quads()) {
    if (within && !within->touches(q)) continue;
    const Texture& tex = textures.byId(q.texture);
    if (tex.pending) continue;  // its file is on its way: nothing, rather than a checker
    const Picture& p = pictureFor(tex);
    if (p.clear) continue;
    const GlQuadBatcher::Mode mode = q.blend == Blend::Additive ? GlQuadBatcher::Mode::Additive
                                     : p.opaque && q.a == 255   ? GlQuadBatcher::Mode::Opaque
                                                                : GlQuadBatcher::Mode::Alpha;
    const bool tinted = q.r != 255 || q.g != 255 || q.b != 255 || q.a != 255;
    GlQuadBatcher::Vertex* v = batcher_->quad(p.texture, mode, tinted);
    if (!p.trimmed || !parallelogram(q.corners)) {
      for (int i = 0; i < 4; ++i)
        v[i] =
            GlQuadBatcher::Vertex{q.corners[i].x, q.corners[i].y, kUv[i][0], kUv[i][1], q.r, q.g, q.b, q.a};
      continue;
    }
    // The quad is the picture mapped affinely: the point at (u, v) is TL + u (TR - TL) + v (BL - TL).
    const Vec2 tl = q.corners[3], across{q.corners[2].x - tl.x, q.corners[2].y - tl.y},
               down{q.corners[0].x - tl.x, q.corners[0].y - tl.y};
    const float uv[4][2] = {{p.u0, p.v1}, {p.u1, p.v1}, {p.u1, p.v0}, {p.u0, p.v0}};
    for (int i = 0; i < 4; ++i) {
      const float u = uv[i][0], w = uv[i][1];
      v[i] = GlQuadBatcher::Vertex{
          tl.x + u * across.x + w * down.x, tl.y + u * across.y + w * down.y, u, w, q.r, q.g, q.b, q.a};
    }
  }
}

void GlRenderer::addFade(const DrawList& list) {
  if (list.fade() == 0) return;
  // Past the picture's edges on every side: the scissor cuts it to the picture's area exactly.
  const Size sz = list.screen();
  const float xy[4][2] = {{-1, -1}, {sz.width + 1, -1}, {sz.width + 1, sz.height + 1}, {-1, sz.height + 1}};
  GlQuadBatcher::Vertex* v = batcher_->quad(white_, GlQuadBatcher::Mode::Alpha);
  for (int i = 0; i < 4; ++i) v[i] = GlQuadBatcher::Vertex{xy[i][0], xy[i][1], 0, 0, 0, 0, 0, list.fade()};
}

void GlRenderer::endFrame() {
  batcher_->end();
  lastDrawCalls_ = batcher_->lastDrawCalls();
  lastFlushes_ = batcher_->lastFlushes();
}

}  // namespace engine::sdl

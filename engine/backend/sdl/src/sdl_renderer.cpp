// Batching the draw list into SDL_RenderGeometry calls.
#include "engine/sdl/sdl_renderer.h"

#include "engine/sdl/sdl_images.h"

namespace engine::sdl {

namespace {
// Image corners in the order the quad gives them (BL, BR, TR, TL); images are stored top row first.
constexpr SDL_FPoint kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
constexpr int kCheckerCells = 8;
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlImages& images) : renderer_(renderer), images_(images) {}

SDL_Texture* SdlRenderer::placeholder() {
  if (!checker_) {
    // A magenta and white checker: impossible to mistake for art, so a missing image shows.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kCheckerCells, kCheckerCells, 32, SdlImages::kFormat));
    if (!s) return nullptr;
    for (int y = 0; y < kCheckerCells; ++y)
      for (int x = 0; x < kCheckerCells; ++x) {
        const Uint32 c = (x + y) % 2 ? SDL_MapRGBA(s->format, 255, 255, 255, 255)
                                     : SDL_MapRGBA(s->format, 255, 0, 255, 255);
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = c;
      }
    checker_.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (checker_) SDL_SetTextureScaleMode(checker_.get(), SDL_ScaleModeNearest);
    checkerSize_ = {kCheckerCells, kCheckerCells};
  }
  return checker_.get();
}

SDL_Texture* SdlRenderer::textureFor(const Texture& tex) {
  if (tex.id >= textures_.size()) {
    textures_.resize(tex.id + 1);
    made_.resize(tex.id + 1);
    sizes_.resize(tex.id + 1);
  }
  if (!made_[tex.id]) {
    made_[tex.id] = true;
    if (!tex.placeholder && !tex.path.empty())
      if (SDL_Surface* s = images_.surface(tex.path)) {
        textures_[tex.id].reset(SDL_CreateTextureFromSurface(renderer_, s));
        if (textures_[tex.id]) SDL_SetTextureScaleMode(textures_[tex.id].get(), scaleMode_);
        sizes_[tex.id] = {s->w, s->h};
      }
    if (!textures_[tex.id]) {
      placeholder();
      sizes_[tex.id] = checkerSize_;
    }
  }
  SDL_Texture* t = textures_[tex.id].get();
  return t ? t : placeholder();
}

void SdlRenderer::setScaleMode(SDL_ScaleMode mode) {
  scaleMode_ = mode;
  for (const TexturePtr& t : textures_)
    if (t) SDL_SetTextureScaleMode(t.get(), mode);
}

void SdlRenderer::chooseScaleModeBySize(Size pictureSize) {
  exactSize_ = pictureSize;
}

void SdlRenderer::appendQuad(const Quad& q, SDL_Point textureSize) {
  const SDL_Color color{q.r, q.g, q.b, q.a};
  SDL_Vertex corners[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = letterbox_.toOutput(q.corners[i]);
    corners[i] = SDL_Vertex{{p.x, p.y}, color, kUv[i]};
  }
  clipper_.clip(corners, clip_, textureSize.x, textureSize.y, vertices_, indices_);
}

void SdlRenderer::flush(SDL_Texture* texture, Blend blend) {
  if (indices_.empty()) return;
  // The blend mode lives on the texture, so it is set again for every run.
  if (texture)
    SDL_SetTextureBlendMode(texture, blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  ++batches_;
  vertices_.clear();
  indices_.clear();
}

void SdlRenderer::render(const DrawList& list, const TextureCache& textures) {
  if (&textures != cache_ || textures.generation() != generation_) {
    // Texture ids are only unique within one cache, and its files may have changed under them.
    textures_.clear();
    made_.clear();
    sizes_.clear();
    cache_ = &textures;
    generation_ = textures.generation();
  }
  if (images_.releases() != releasesSeen_) {
    // The images' budget let pictures go: their copies here go too.
    releasesSeen_ = images_.releases();
    for (std::size_t id = 0; id < textures_.size(); ++id)
      if (textures_[id] && !images_.holds(textures.byId(static_cast<TextureId>(id)).path)) {
        textures_[id].reset();
        made_[id] = false;
      }
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  letterbox_ = Letterbox::fit(list.screen(), outW, outH);
  if (exactSize_) {
    const SDL_ScaleMode mode = letterbox_.scaleModeFor(*exactSize_);
    if (mode != scaleMode_) setScaleMode(mode);
  }
  SDL_Rect area;
  letterbox_.area(area.x, area.y, area.w, area.h);
  // Nothing a scene draws past its edges may show on the bars; quads are cut to the picture here
  // rather than by SDL (see QuadClipper).
  clip_ = ClipRect{static_cast<float>(area.x), static_cast<float>(area.y),
                   static_cast<float>(area.x + area.w), static_cast<float>(area.y + area.h)};

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);

  batches_ = 0;
  SDL_Texture* current = nullptr;
  Blend blend = Blend::Alpha;
  for (const Quad& q : list.quads()) {
    const Texture& tex = textures.byId(q.texture);
    if (tex.pending) continue;  // its file is on its way: nothing, rather than a checker
    SDL_Texture* t = textureFor(tex);
    if (t != current || q.blend != blend) flush(current, blend);
    current = t;
    blend = q.blend;
    appendQuad(q, sizes_[q.texture]);
  }
  flush(current, blend);

  if (list.fade() > 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, list.fade());
    SDL_RenderFillRect(renderer_, &area);
  }
}

}  // namespace engine::sdl

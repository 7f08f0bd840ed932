// The plain SDL program a developer would write instead: the frame's corners computed in a loop,
// grouped by texture, one SDL_RenderGeometry per group. No culling and no clipping: everything is on
// screen by construction.
#include <SDL_image.h>

#include <cmath>
#include <vector>

#include "program.h"
#include "workload.h"

namespace mark {

namespace {

// The quads of one texture for one frame. clear() keeps the vectors' capacity, so later frames
// refill the same memory. The texture is destroyed by SdlProgram, not here.
struct Group {
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  // Corners around the quad (top-left, top-right, bottom-right, bottom-left), y down.
  void add(const SDL_FPoint (&p)[4], SDL_Color c) {
    static constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Indices count from the start of the whole group, so each quad is offset by the vertices
    // already there: the second one has base 4 and adds 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{p[i], c, kUv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
  void draw(SDL_Renderer* r) const {
    SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }
};

class SdlProgram final : public Program {
 public:
  explicit SdlProgram(const ProgramSettings& s) : s_(s) {
    // Runs one past the pictures: the last group holds the sparks, which add to what is below them
    // instead of blending over it.
    for (int k = 0; k <= kPictures; ++k) {
      const std::string name = k < kPictures ? "picture" + std::to_string(k) + ".png" : "spark.png";
      SDL_Texture* t = IMG_LoadTexture(s.renderer, (s.pictureDir + "/" + name).c_str());
      if (t) SDL_SetTextureScaleMode(t, s.filter);
      if (t) SDL_SetTextureBlendMode(t, k < kPictures ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD);
      groups_[k].texture = t;
    }
  }
  // The textures belong to the renderer, so the program has to be destroyed before it, as main()
  // does by scoping the program in a block.
  ~SdlProgram() override {
    for (Group& g : groups_) SDL_DestroyTexture(g.texture);
  }

  // Groups are drawn in array order, sparks last. That keeps the sprites' own order too, because
  // sprite() never gives a higher index a lower picture.
  void frame(int f) override {
    for (Group& g : groups_) g.clear();
    for (int i = 0; i < kSprites; ++i) {
      const SpriteState st = sprite(i, f, s_.quadScale);
      const float h = kPictureSize / 2.0f * st.scale;
      const float rad = st.degrees * static_cast<float>(M_PI / 180);
      // Half the side is folded into the sine and cosine. At 90 degrees and h = 32, c is 0 and s
      // is 32, so the top-left corner lands at (x + 32, y - 32), the top right: a clockwise turn.
      const float c = std::cos(rad) * h, s = std::sin(rad) * h;
      // (-h,-h), (h,-h), (h,h), (-h,h) turned clockwise on a y-down screen.
      const SDL_FPoint p[4] = {{st.x - c + s, st.y - s - c},
                               {st.x + c + s, st.y + s - c},
                               {st.x + c - s, st.y + s + c},
                               {st.x - c - s, st.y - s + c}};
      groups_[st.picture].add(p, SDL_Color{st.r, st.g, st.b, st.a});
    }
    Group& sparks = groups_[kPictures];
    for (int j = 0; j < kSparks; ++j) {
      const SparkState sp = spark(j, f, s_.quadScale);
      const float h = sp.size / 2;
      const SDL_FPoint p[4] = {
          {sp.x - h, sp.y - h}, {sp.x + h, sp.y - h}, {sp.x + h, sp.y + h}, {sp.x - h, sp.y + h}};
      sparks.add(p, SDL_Color{sp.r, sp.g, sp.b, 255});
    }
    SDL_SetRenderDrawColor(s_.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s_.renderer);
    for (const Group& g : groups_) g.draw(s_.renderer);
  }
  // Fixed, since frame() draws each group exactly once: four pictures and the sparks make 5.
  int drawCalls() const override { return kPictures + 1; }

 private:
  ProgramSettings s_;
  Group groups_[kPictures + 1];
};

}  // namespace

std::unique_ptr<Program> makeSdlProgram(const ProgramSettings& s) {
  return std::make_unique<SdlProgram>(s);
}

}  // namespace mark

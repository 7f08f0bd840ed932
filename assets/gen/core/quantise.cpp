// libimagequant picks the palettes; the pixels are mapped onto them here, in straight RGBA, because
// that is what the bound and the game's linear sampling see.
#include "core/quantise.h"

#include <libimagequant.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

#include "core/png_encoder.h"

// libimagequant runs its loops on OpenMP threads, whose partial sums come together in an order that
// depends on the thread count: a machine with other cores would make other palettes. The generator
// has its own threads, so each quantising thread asks for one. Declared here rather than through
// <omp.h>, which not every compiler ships; libimagequant brings the library that defines it.
extern "C" void omp_set_num_threads(int);

namespace assets {
namespace {

using Colour = std::array<std::uint8_t, 4>;

// Entries a palette gives the transparent pixels' colours when both kinds need quantising.
constexpr int kTransparentEntries = 64;
// Slowest and most thorough: the generator quantises each picture once, and the cache keeps it.
constexpr int kSpeed = 1;
// Straight-RGBA k-means passes after libimagequant's own, which works premultiplied.
constexpr int kRefinements = 3;
// Entries kept back from libimagequant for the edge colours it maps furthest (it weighs a colour by
// its alpha, so faint edge pixels share entries whose straight colour is far from theirs), tried in
// turn; what the edges leave goes to the costliest colours.
constexpr int kEdgeReserves[] = {32, 96, 160};

std::uint32_t key(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
Colour colourOf(std::uint32_t k) {
  return {std::uint8_t(k >> 24), std::uint8_t(k >> 16), std::uint8_t(k >> 8), std::uint8_t(k)};
}

// 0 transparent, 1 partly transparent, 2 opaque: a colour maps only onto an entry of its own kind.
int kindOf(std::uint8_t alpha) {
  return alpha == 0 ? 0 : alpha == 255 ? 2 : 1;
}

struct LiqAttr {
  void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct LiqHistogram {
  void operator()(liq_histogram* h) const { liq_histogram_destroy(h); }
};
struct LiqResult {
  void operator()(liq_result* r) const { liq_result_destroy(r); }
};

// At most `count` colours standing for the weighted `colours` (all of one alpha kind but for the
// transparent ones, which come as opaque colours and go back transparent).
std::optional<std::vector<Colour>> paletteOf(const std::map<std::uint32_t, unsigned>& colours, int count) {
  std::vector<Colour> out;
  if (colours.size() <= std::size_t(count)) {
    for (const auto& [k, n] : colours) out.push_back(colourOf(k));
    return out;
  }
  omp_set_num_threads(1);
  std::unique_ptr<liq_attr, LiqAttr> attr(liq_attr_create());
  if (!attr || liq_set_max_colors(attr.get(), count) != LIQ_OK ||
      liq_set_speed(attr.get(), kSpeed) != LIQ_OK || liq_set_quality(attr.get(), 0, 100) != LIQ_OK)
    return std::nullopt;
  std::unique_ptr<liq_histogram, LiqHistogram> hist(liq_histogram_create(attr.get()));
  if (!hist) return std::nullopt;
  std::vector<liq_histogram_entry> entries;
  entries.reserve(colours.size());
  for (const auto& [k, n] : colours) {
    const Colour c = colourOf(k);
    entries.push_back({{c[0], c[1], c[2], c[3]}, n});
  }
  if (liq_histogram_add_colors(hist.get(), attr.get(), entries.data(), int(entries.size()), 0) != LIQ_OK)
    return std::nullopt;
  liq_result* raw = nullptr;
  if (liq_histogram_quantize(hist.get(), attr.get(), &raw) != LIQ_OK || !raw) return std::nullopt;
  std::unique_ptr<liq_result, LiqResult> result(raw);
  const liq_palette* pal = liq_get_palette(result.get());
  for (unsigned i = 0; i < pal->count; ++i)
    out.push_back({pal->entries[i].r, pal->entries[i].g, pal->entries[i].b, pal->entries[i].a});
  return out;
}

unsigned distance(const Colour& a, const Colour& b, bool withAlpha) {
  unsigned d = 0;
  for (int c = 0; c < (withAlpha ? 4 : 3); ++c) d += unsigned((a[c] - b[c]) * (a[c] - b[c]));
  return d;
}

// The nearest entry of the colour's own kind (any entry when the palette has none of it).
std::size_t nearest(const Colour& c, const std::vector<Colour>& palette) {
  std::size_t best = 0;
  unsigned bestD = std::numeric_limits<unsigned>::max();
  bool bestSameKind = false;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const bool same = kindOf(palette[i][3]) == kindOf(c[3]);
    if (bestSameKind && !same) continue;
    const unsigned d = distance(c, palette[i], c[3] != 0);
    if ((same && !bestSameKind) || d < bestD) {
      best = i;
      bestD = d;
      bestSameKind = same;
    }
  }
  return best;
}

// What the edge bound asks of each pixel.
enum Checked : std::uint8_t {
  kInterior,   // only the mean
  kEdge,       // visible, beside a partly transparent pixel or between transparent and opaque ones
  kFirstRing,  // transparent beside a visible pixel: what linear sampling blends in
  kOuterRing,  // transparent within the carried rings beyond the first, if there are more
};

int limitOf(std::uint8_t checked) {
  return checked == kFirstRing  ? kMaxCarriedDifference
         : checked == kInterior ? kMaxInteriorDifference
                                : kMaxEdgeDifference;
}

// Counts of a kind of pixel over any rectangle in constant time (a summed-area table).
class Counts {
 public:
  Counts(const RgbaPixels& img, bool (*kind)(std::uint8_t alpha)) : w_(img.w), h_(img.h) {
    sums_.assign(std::size_t(w_ + 1) * (h_ + 1), 0);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        at(x + 1, y + 1) =
            at(x, y + 1) + at(x + 1, y) - at(x, y) + kind(img.px[(std::size_t(y) * w_ + x) * 4 + 3]);
  }
  // Whether any pixel of the kind is within `r` of (x, y), the square clipped to the picture.
  bool near(int x, int y, int r) const {
    const int x0 = std::max(0, x - r), y0 = std::max(0, y - r);
    const int x1 = std::min(w_, x + r + 1), y1 = std::min(h_, y + r + 1);
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) != 0;
  }

 private:
  std::uint32_t at(int x, int y) const { return sums_[std::size_t(y) * (w_ + 1) + x]; }
  std::uint32_t& at(int x, int y) { return sums_[std::size_t(y) * (w_ + 1) + x]; }
  int w_, h_;
  std::vector<std::uint32_t> sums_;
};

std::vector<std::uint8_t> checkedAtEdges(const RgbaPixels& full) {
  const int w = full.w, h = full.h;
  const Counts visible(full, [](std::uint8_t a) { return a != 0; });
  const Counts partial(full, [](std::uint8_t a) { return a != 0 && a != 255; });
  const Counts transparent(full, [](std::uint8_t a) { return a == 0; });
  const Counts opaque(full, [](std::uint8_t a) { return a == 255; });
  std::vector<std::uint8_t> checked(std::size_t(w) * h, kInterior);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t& c = checked[std::size_t(y) * w + x];
      if (full.px[(std::size_t(y) * w + x) * 4 + 3] == 0)
        c = visible.near(x, y, 1) ? kFirstRing : visible.near(x, y, kBleedRings) ? kOuterRing : kInterior;
      else if (partial.near(x, y, 1) || (transparent.near(x, y, 1) && opaque.near(x, y, 1)))
        c = kEdge;
    }
  return checked;
}

// How far the colour a transparent pixel carries is from the alpha-weighted mean of the visible
// pixels beside it, in the channel furthest off; 0 when they are too faint to say (their alphas add
// up to less than one opaque pixel's).
int outlineOf(const RgbaPixels& img, std::size_t i) {
  const int x = int(i % std::size_t(img.w)), y = int(i / std::size_t(img.w));
  std::array<unsigned, 3> sum{};
  unsigned alphas = 0;
  for (int ny = std::max(0, y - 1); ny <= std::min(img.h - 1, y + 1); ++ny)
    for (int nx = std::max(0, x - 1); nx <= std::min(img.w - 1, x + 1); ++nx) {
      const std::uint8_t* n = &img.px[(std::size_t(ny) * img.w + nx) * 4];
      for (int c = 0; c < 3; ++c) sum[c] += unsigned(n[c]) * n[3];
      alphas += n[3];
    }
  if (alphas < 255) return 0;
  int most = 0;
  for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(sum[c] / alphas) - int(img.px[i * 4 + c])));
  return most;
}

}  // namespace

RgbaPixels PalettePicture::expand(int w, int h) const {
  RgbaPixels out{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
  for (std::size_t i = 0; i < indices.size() && i * 4 < out.px.size(); ++i)
    std::copy_n(palette[indices[i]].begin(), 4, &out.px[i * 4]);
  return out;
}

Difference difference(const RgbaPixels& full, const RgbaPixels& palette) {
  Difference d;
  const int w = full.w, h = full.h;
  if (palette.w != w || palette.h != h || palette.px.size() != full.px.size()) {
    d.coverageKept = false;
    return d;
  }
  const std::vector<std::uint8_t> checked = checkedAtEdges(full);
  double sum = 0;
  std::size_t visible = 0;
  for (std::size_t i = 0; i < checked.size(); ++i) {
    const std::uint8_t* a = &full.px[i * 4];
    const std::uint8_t* b = &palette.px[i * 4];
    if (kindOf(a[3]) != kindOf(b[3])) d.coverageKept = false;
    int most = 0;
    for (int c = 0; c < 4; ++c) {
      const int diff = std::abs(int(a[c]) - int(b[c]));
      if (a[3] != 0) sum += diff;
      if (c < 3 || a[3] != 0) most = std::max(most, diff);
    }
    visible += a[3] != 0;
    if (checked[i] == kFirstRing) {
      d.carriedMax = std::max(d.carriedMax, most);
      if (const int after = outlineOf(palette, i); after > outlineOf(full, i))
        d.outlineMax = std::max(d.outlineMax, after);
    } else if (checked[i] != kInterior) {
      d.edgeMax = std::max(d.edgeMax, most);
    } else if (a[3] != 0) {
      d.interiorMax = std::max(d.interiorMax, most);
    }
  }
  d.mean = visible ? sum / double(visible * 4) : 0;
  return d;
}

namespace {

// One palette picture of `full`, with `reserve` entries kept back from libimagequant for the edges.
std::optional<PalettePicture> attempt(const RgbaPixels& full,
                                      const std::map<std::uint32_t, unsigned>& visible,
                                      const std::map<std::uint32_t, unsigned>& transparent,
                                      const std::map<std::uint32_t, int>& atEdges, int reserve) {
  const std::size_t n = std::size_t(full.w) * full.h;
  const int transparentBudget =
      transparent.size() <= kTransparentEntries
          ? int(transparent.size())
          : std::max(kTransparentEntries, 256 - int(std::min<std::size_t>(visible.size(), 256)));
  const int visibleBudget = 256 - transparentBudget;
  if (visibleBudget < 2 && !visible.empty()) return std::nullopt;
  std::optional<std::vector<Colour>> shown = paletteOf(visible, std::max(2, visibleBudget - reserve));
  std::optional<std::vector<Colour>> carried = paletteOf(transparent, transparentBudget);
  if (!shown || !carried) return std::nullopt;
  std::vector<Colour> palette = *carried;
  for (Colour& c : palette) c[3] = 0;
  palette.insert(palette.end(), shown->begin(), shown->end());

  // Each distinct colour's entry; then entries move to the mean of their colours (straight RGBA,
  // weighted by pixel count), which libimagequant's premultiplied error leaves loose at faint edges.
  std::map<std::uint32_t, std::size_t> entryOf;
  auto assign = [&] {
    entryOf.clear();
    for (const auto& [k, count] : visible) entryOf[k] = nearest(colourOf(k), palette);
    for (const auto& [k, count] : transparent) entryOf[k & ~0xffu] = nearest(colourOf(k & ~0xffu), palette);
  };
  assign();
  for (int pass = 0; pass < kRefinements; ++pass) {
    std::vector<std::array<double, 5>> sums(palette.size(), {0, 0, 0, 0, 0});
    auto gather = [&](std::uint32_t k, unsigned count) {
      const Colour c = colourOf(k);
      auto& s = sums[entryOf[k]];
      for (int ch = 0; ch < 4; ++ch) s[ch] += double(c[ch]) * count;
      s[4] += count;
    };
    for (const auto& [k, count] : visible) gather(k, count);
    for (const auto& [k, count] : transparent) gather(k & ~0xffu, count);
    for (std::size_t i = 0; i < palette.size(); ++i) {
      if (sums[i][4] == 0) continue;
      for (int ch = 0; ch < 4; ++ch)
        palette[i][ch] = std::uint8_t(std::clamp(sums[i][ch] / sums[i][4] + 0.5, 0.0, 255.0));
    }
    assign();
  }

  // The edge colours furthest from their entries get entries of their own, worst first, while the
  // palette has room; a colour moves to a new entry only when it is nearer, so nothing gets worse.
  auto error = [&](std::uint32_t k) {
    const Colour c = colourOf(k), e = palette[entryOf[k]];
    int most = 0;
    for (int ch = 0; ch < (c[3] != 0 ? 4 : 3); ++ch) most = std::max(most, std::abs(int(c[ch]) - int(e[ch])));
    return most;
  };
  auto add = [&](std::uint32_t k) {
    const Colour added = colourOf(k);
    palette.push_back(added);
    for (auto& [other, entry] : entryOf) {
      const Colour c = colourOf(other);
      if (kindOf(c[3]) != kindOf(added[3])) continue;
      if (distance(c, added, c[3] != 0) < distance(c, palette[entry], c[3] != 0)) entry = palette.size() - 1;
    }
  };
  while (palette.size() < 256) {
    std::uint32_t worst = 0;
    int worstExcess = 0;
    for (const auto& [k, limit] : atEdges)
      if (const int e = error(k) - limit; e > worstExcess) {
        worst = k;
        worstExcess = e;
      }
    if (worstExcess == 0) break;
    add(worst);
  }
  // What room is left goes to the visible colours costing most (pixels times error).
  while (palette.size() < 256) {
    std::uint32_t worst = 0;
    double worstCost = 0;
    for (const auto& [k, count] : visible)
      if (const double cost = double(count) * error(k); cost > worstCost) {
        worst = k;
        worstCost = cost;
      }
    if (worstCost == 0) break;
    add(worst);
  }

  // Translucent entries first, so that the transparency chunk stops at the last of them; otherwise
  // in colour order, which makes the bytes independent of libimagequant's entry order.
  std::vector<std::size_t> order(palette.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const bool opaqueA = palette[a][3] == 255, opaqueB = palette[b][3] == 255;
    if (opaqueA != opaqueB) return opaqueB;
    return palette[a] != palette[b] ? palette[a] < palette[b] : a < b;
  });
  std::vector<std::size_t> rank(palette.size());
  PalettePicture out;
  for (std::size_t r = 0; r < order.size(); ++r) {
    rank[order[r]] = r;
    out.palette.push_back(palette[order[r]]);
  }
  out.indices.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t k = key(&full.px[i * 4]);
    out.indices[i] = std::uint8_t(rank[entryOf[k]]);
  }
  return out;
}

}  // namespace

std::optional<PalettePicture> quantise(const RgbaPixels& full) {
  const std::size_t n = std::size_t(full.w) * full.h;
  if (n == 0 || full.px.size() != n * 4) return std::nullopt;
  // Distinct colours with their counts; transparent ones by their carried colour alone.
  std::map<std::uint32_t, unsigned> visible, transparent;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = &full.px[i * 4];
    if (p[3] != 0)
      ++visible[key(p)];
    else
      ++transparent[key(p) | 0xff];  // quantised as opaque colours
  }
  const std::vector<std::uint8_t> checked = checkedAtEdges(full);
  std::map<std::uint32_t, int> atEdges;  // the tightest limit of each colour's checked pixels
  for (std::size_t i = 0; i < n; ++i)
    if (checked[i] != kInterior || full.px[i * 4 + 3] != 0) {
      const auto [at, added] = atEdges.emplace(key(&full.px[i * 4]), limitOf(checked[i]));
      if (!added) at->second = std::min(at->second, limitOf(checked[i]));
    }
  // Few entries kept back suit most pictures; edges of many colours need more, which costs the
  // interior some accuracy, so more are tried only when fewer do not meet the bound.
  std::optional<PalettePicture> made;
  for (const int reserve : kEdgeReserves) {
    made = attempt(full, visible, transparent, atEdges, reserve);
    if (!made || withinBound(difference(full, made->expand(full.w, full.h)))) break;
  }
  return made;
}

}  // namespace assets

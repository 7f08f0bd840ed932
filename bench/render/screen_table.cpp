// The screens table of `make bench`.
#include "screen_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace bench {

namespace {

// Frames of a state drawn in the window: the last ones of the 600 the headless mark records (the
// state at its fullest: ten seconds of taps pile up sparkles), fewer in the quicker modes.
std::string windowFrames(ScreenTable::Length l) {
  // The same string goes to the game and to the replay, so both draw the same stretch of a state.
  // Full and Quick both end on the last recorded frame: 480 + 120 = 600 and 560 + 40 = 600. Smoke
  // leaves the switch for the return below it.
  switch (l) {
    case ScreenTable::Length::Full:
      return " --skip 480 --frames 120 --warmup 10";
    case ScreenTable::Length::Quick:
      return " --skip 560 --frames 40 --warmup 5";
    case ScreenTable::Length::Smoke:
      break;
  }
  // Nothing is skipped here because prepare() records only 5 frames of each state in Smoke mode.
  return " --skip 0 --frames 5 --warmup 1";
}

// "key value" pairs of one "screen SLUG k v k v ..." line.
std::map<std::string, std::string> screenLine(const std::string& text, const std::string& slug) {
  // Stays empty when no line matches the slug, which print() shows as "?" in each headless column.
  // A key that comes twice keeps its last value, and a key without a value at the end of the line
  // is dropped.
  std::map<std::string, std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::stringstream words(line);
    std::string tag, name;
    words >> tag >> name;
    if (tag != "screen" || name != slug) continue;
    for (std::string k, v; words >> k >> v;) out[k] = v;
  }
  return out;
}

// The median with the lowest and highest value after it: 1.05, 1.10 and 1.20 with "%.2f×" give
// "1.10× (1.05–1.20)". An empty list has to return first, since minmax_element would give end
// iterators that must not be read.
std::string range(const std::vector<double>& v, const char* f) {
  if (v.empty()) return "failed";
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  return fmt(f, median(v)) + " (" + fmt("%.2f", *lo) + "–" + fmt("%.2f", *hi) + ")";
}

}  // namespace

ScreenTable::ScreenTable(Programs programs, Length length)
    : programs_(std::move(programs)), length_(length) {}

// `dir_` is empty until prepare() has made the directory, so there may be nothing to remove. The
// error_code form keeps a file system error from being thrown out of the destructor.
ScreenTable::~ScreenTable() {
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

// Has to run before commands() and print(), which read the states and the headless output it
// stores. It appends to `states_` and replaces `dir_`, so it is meant for one call per table.
bool ScreenTable::prepare() {
  std::string pattern = (std::filesystem::temp_directory_path() / "screen-frames-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable string. `dir_` is set only once the
  // directory exists, so the destructor never removes a path that was not made here.
  if (!mkdtemp(pattern.data())) return false;
  dir_ = pattern;
  const Run list = run(programs_.mark + " --list");
  std::stringstream in(list.text);
  for (std::string line; std::getline(in, line);) {
    // A line reads "state SLUG KIND NAME", where the name may hold spaces. getline therefore takes
    // the rest of the line, with the leading space that substr(1) cuts off; a state without a name
    // shows its slug.
    std::stringstream words(line);
    std::string tag, slug, kind, name;
    words >> tag >> slug >> kind;
    std::getline(words, name);
    if (tag != "state" || kind != "named") continue;
    const std::string frames = windowFrames(length_);
    // These strings are also the keys under which print() finds the runs. The replay command can
    // name its ".frames" file now, before the recording below, because nothing runs it yet.
    states_.push_back({slug, name.empty() ? slug : name.substr(1),
                       programs_.window + " --state " + slug + frames,
                       programs_.replay + " " + dir_ + "/" + slug + ".frames" + frames});
  }
  // Kept whole: print() later picks each state's "screen" line out of this text.
  headless_ = run(programs_.mark + " --record " + dir_ + (length_ == Length::Smoke ? " --frames 5" : ""));
  return list.ok && headless_.ok && !states_.empty();
}

// The caller must key each round's runs by exactly these strings, or print() counts the pair as
// failed.
std::vector<std::string> ScreenTable::commands() const {
  std::vector<std::string> out;
  for (const State& s : states_) {
    out.push_back(s.game);
    out.push_back(s.replay);
  }
  return out;
}

std::string ScreenTable::windowCommand(const std::string& slug) const {
  // The frame and warm-up counts repeat those of windowFrames() and have to change with them; only
  // the --skip part is left out.
  const std::string frames = length_ == Length::Full    ? " --frames 120 --warmup 10"
                             : length_ == Length::Quick ? " --frames 40 --warmup 5"
                                                        : " --frames 5 --warmup 1";
  return programs_.window + " --state " + slug + frames;
}

// A failed run, an unheld state or differing frames turn the result false but do not stop the
// table: each state still gets its row.
bool ScreenTable::print(const std::vector<std::map<std::string, Run>>& rounds) const {
  // Must agree with windowFrames(): skipping 480 and drawing 120 gives frames 480 to 599.
  const std::string windowPart = length_ == Length::Full    ? "frames 480–599"
                                 : length_ == Length::Quick ? "frames 560–599"
                                                            : "frames 0–4";
  std::printf(
      "\nEvery screen in named states. Headless: the game's CPU per frame over its 600 frames (no "
      "raster; the 99th percentile of a first visit holds its pictures' decoding, a second visit has "
      "them decoded), the SDL renderer's draw calls, and those of the last frame with every node wholly off "
      "screen (parked controls, a cleared menu) taken out of the tree. Window (1024 × 768, SDL's GL "
      "renderer, nearest sampling as the game picks at that size): %s of the state, every one drawn "
      "and presented (no frame skipped, vsync off), by the game and by a plain SDL program replaying "
      "the recorded quads (one SDL_RenderGeometry per run of one texture and blend).\n\n",
      windowPart.c_str());
  // The header, the separator line and the row format below must keep the same 15 columns. Three
  // of them join two values: the name with its held mark, the draw calls with their maximum, and
  // the last frame's two counts.
  std::printf(
      "| screen state | headless median µs | headless p99 µs | p99 µs, second visit | draw calls median "
      "(max) | nodes off "
      "screen | last frame's draw calls, without them | window frames changed | game frame ms | game tick ms "
      "| "
      "game drawing ms | plain SDL frame ms | drawing vs plain SDL (median, range) | process CPU vs "
      "plain SDL | same frames |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  bool ok = headless_.ok;
  for (const State& s : states_) {
    const auto h = screenLine(headless_.text, s.slug);
    auto get = [&h](const char* k) {
      const auto at = h.find(k);
      return at == h.end() ? std::string("?") : at->second;
    };
    if (get("held") != "yes") ok = false;
    std::vector<double> frame, tick, drawing, plain, ratio, cpuRatio;
    bool same = true;
    std::string changed = "?";
    for (const auto& round : rounds) {
      const auto g = round.find(s.game), r = round.find(s.replay);
      // A round counts only when both programs ran, so that the lists stay paired.
      if (g == round.end() || r == round.end() || !g->second.ok || !r->second.ok) {
        ok = false;
        continue;
      }
      const Figures& a = g->second.figures;
      const Figures& b = r->second.figures;
      // Presence is tested before at(), which throws on a missing key, and the replay's times must
      // be above zero because the ratios divide by them.
      if (!a.count("raster_ms") || !b.count("frame_ms") || b.at("frame_ms") <= 0 || b.at("cpu_ms") <= 0) {
        ok = false;
        continue;
      }
      frame.push_back(a.at("frame_ms"));
      tick.push_back(a.at("tick_ms"));
      drawing.push_back(a.at("raster_ms"));
      plain.push_back(b.at("frame_ms"));
      // Divided within the round, so that a slow spell of the machine weighs on both sides: 3.0 ms
      // of game drawing against a 2.4 ms replay frame gives 1.25. The game's tick is not part of
      // it.
      ratio.push_back(a.at("raster_ms") / b.at("frame_ms"));
      cpuRatio.push_back(a.at("cpu_ms") / b.at("cpu_ms"));
      if (b.count("changed_frames") && b.count("frames"))
        changed = fmt("%.0f", b.at("changed_frames")) + " of " + fmt("%.0f", b.at("frames"));
      // One differing round settles it for the state. The test for an empty digest is needed
      // because two missing digests would compare equal.
      same = same && firstValue(g->second.text, "digest") == firstValue(r->second.text, "digest") &&
             !firstValue(g->second.text, "digest").empty();
    }
    if (!same) ok = false;  // the window and the replay drew different frames: no pair at all
    // A figure without a usable round prints as a blank cell, while range() prints "failed". The
    // strings made by fmt() live until the end of this full expression, so their c_str() pointers
    // hold for the whole call.
    std::printf("| %s%s | %s | %s | %s | %s (%s) | %s | %s / %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                s.name.c_str(), get("held") == "yes" ? "" : " (state not held)", get("median_us").c_str(),
                get("p99_us").c_str(), get("second_p99_us").c_str(), get("draw_calls").c_str(),
                get("max_draw_calls").c_str(), get("parked").c_str(), get("last_draw_calls").c_str(),
                get("last_draw_calls_without_parked").c_str(), changed.c_str(),
                frame.empty() ? "" : fmt("%.2f", median(frame)).c_str(),
                tick.empty() ? "" : fmt("%.3f", median(tick)).c_str(),
                drawing.empty() ? "" : fmt("%.2f", median(drawing)).c_str(),
                plain.empty() ? "" : fmt("%.2f", median(plain)).c_str(), range(ratio, "%.2f×").c_str(),
                range(cpuRatio, "%.2f×").c_str(),
                ratio.empty() ? ""
                : same        ? "yes"
                              : "no");
  }
  return ok;
}

}  // namespace bench

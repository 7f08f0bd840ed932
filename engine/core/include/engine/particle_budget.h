// One bound on the live particles of every emitter of a director. A file may ask each emitter for
// up to 10,000 particles, and taps pile emitters up until the scene goes; the budget keeps the whole
// (its memory, its frame cost and the quads drawn) under one number, whatever the files ask for.
//
// Shared fairly: each emitter that is active or still holds particles may keep at most an equal
// share of the limit, so a new emitter finds room by the next frame, taken from those over their
// share. The game's own sparkles (at most 40 an emitter, gone within 2 s) stay far below it.
#pragma once

#include <algorithm>
#include <cstddef>

namespace engine {

class ParticleBudget {
 public:
  // The game's busiest screens peak at a few hundred live particles (the makeup studio under a
  // storm of taps); this leaves room several times over, at 96 bytes a particle.
  static constexpr std::size_t kDefaultLimit = 4096;

  explicit ParticleBudget(std::size_t limit = kDefaultLimit) : limit_(limit) {}
  ParticleBudget(const ParticleBudget&) = delete;
  ParticleBudget& operator=(const ParticleBudget&) = delete;

  // An emitter counts from when it starts until it has finished (or is destroyed).
  void join() { ++members_; }
  void leave() { --members_; }
  // How many particles one emitter may hold now.
  std::size_t share() const { return limit_ / std::max<std::size_t>(members_, 1); }
  // Particles any emitter may still add now.
  std::size_t room() const { return limit_ - std::min(live_, limit_); }
  // An emitter's count went from `before` to `after`.
  void changed(std::size_t before, std::size_t after) {
    live_ = live_ + after - before;
    peak_ = std::max(peak_, live_);
  }

  std::size_t limit() const { return limit_; }
  std::size_t live() const { return live_; }
  std::size_t peak() const { return peak_; }
  std::size_t members() const { return members_; }

 private:
  std::size_t limit_;
  std::size_t live_ = 0, peak_ = 0, members_ = 0;
};

}  // namespace engine

// Timed changes of a node: the action base classes and the set the game uses.
//
// Time model: a finite action is driven by seek(t) with its local time t, non-decreasing from 0 to
// duration(); seek(duration()) is always the last call, so an action ends exactly on its end values.
// Composites hand any time left over by one part to the next, so loops do not drift.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  // Begins the action on its target, capturing the start values (a move starts where the node is).
  virtual void start(Node& target) = 0;
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  virtual bool done() const = 0;
};

class FiniteAction : public Action {
 public:
  explicit FiniteAction(float duration) : duration_(duration > 0 ? duration : 0) {}
  float duration() const { return duration_; }
  void start(Node& target) override;
  void step(float dt) override;
  bool done() const override { return finished_; }
  virtual void seek(double t) = 0;

  // Times closer than this to an end count as the end: 60 steps of float 1/60 make 1 s.
  static constexpr double kEpsilon = 1e-5;

 protected:
  virtual void begin(Node& /*target*/) {}
  Node* target_ = nullptr;

 private:
  float duration_;
  double elapsed_ = 0;
  bool finished_ = false;
};

// A leaf action: seek() maps time to progress 0..1 and calls apply().
class IntervalAction : public FiniteAction {
 public:
  using FiniteAction::FiniteAction;
  void seek(double t) final;

 protected:
  virtual void apply(float progress) = 0;
};

class MoveTo final : public IntervalAction {
 public:
  MoveTo(float seconds, Vec2 to) : IntervalAction(seconds), to_(to) {}
  static std::unique_ptr<MoveTo> create(float seconds, Vec2 to) {
    return std::make_unique<MoveTo>(seconds, to);
  }

 private:
  void begin(Node& target) override;
  void apply(float p) override;
  Vec2 from_, to_;
};

class ScaleTo final : public IntervalAction {
 public:
  ScaleTo(float seconds, float sx, float sy) : IntervalAction(seconds), toX_(sx), toY_(sy) {}
  static std::unique_ptr<ScaleTo> create(float seconds, float s) {
    return std::make_unique<ScaleTo>(seconds, s, s);
  }
  static std::unique_ptr<ScaleTo> create(float seconds, float sx, float sy) {
    return std::make_unique<ScaleTo>(seconds, sx, sy);
  }

 private:
  void begin(Node& target) override;
  void apply(float p) override;
  float fromX_ = 0, fromY_ = 0, toX_, toY_;
};

class ScaleBy final : public IntervalAction {
 public:
  ScaleBy(float seconds, float fx, float fy) : IntervalAction(seconds), byX_(fx), byY_(fy) {}
  static std::unique_ptr<ScaleBy> create(float seconds, float f) {
    return std::make_unique<ScaleBy>(seconds, f, f);
  }
  static std::unique_ptr<ScaleBy> create(float seconds, float fx, float fy) {
    return std::make_unique<ScaleBy>(seconds, fx, fy);
  }

 private:
  void begin(Node& target) override;
  void apply(float p) override;
  float fromX_ = 0, fromY_ = 0, byX_, byY_;
};

// Turns add up: a rotation that another action (or the game) gives the node meanwhile is kept, so
// two full turns started a moment apart end two turns on, not one turn and a tilt.
class RotateBy final : public IntervalAction {
 public:
  RotateBy(float seconds, float degrees) : IntervalAction(seconds), by_(degrees) {}
  static std::unique_ptr<RotateBy> create(float seconds, float degrees) {
    return std::make_unique<RotateBy>(seconds, degrees);
  }

 private:
  void begin(Node& target) override;
  void apply(float p) override;
  // The start angle plus every outside change since; in double so that the sum stays exact, and
  // alone on a node the action ends exactly on start + degrees.
  double base_ = 0;
  float written_ = 0;  // the angle this action set last
  float by_;
};

class TintTo final : public IntervalAction {
 public:
  TintTo(float seconds, Color3B to) : IntervalAction(seconds), to_(to) {}
  static std::unique_ptr<TintTo> create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::make_unique<TintTo>(seconds, Color3B{r, g, b});
  }

 private:
  void begin(Node& target) override;
  void apply(float p) override;
  Color3B from_, to_;
};

// Adds signed deltas to the colour; every component is clamped to 0..255 as it goes.
class TintBy final : public IntervalAction {
 public:
  TintBy(float seconds, int dr, int dg, int db) : IntervalAction(seconds), dr_(dr), dg_(dg), db_(db) {}
  static std::unique_ptr<TintBy> create(float seconds, int dr, int dg, int db) {
    return std::make_unique<TintBy>(seconds, dr, dg, db);
  }

 private:
  void begin(Node& target) override;
  void apply(float p) override;
  Color3B from_;
  int dr_, dg_, db_;
};

class DelayTime final : public IntervalAction {
 public:
  using IntervalAction::IntervalAction;
  static std::unique_ptr<DelayTime> create(float seconds) { return std::make_unique<DelayTime>(seconds); }

 private:
  void apply(float) override {}
};

// Runs its parts one after the other; each part starts from the state the previous one left.
class Sequence final : public FiniteAction {
 public:
  explicit Sequence(std::vector<std::unique_ptr<FiniteAction>> parts);
  template <class... A>
  static std::unique_ptr<Sequence> create(std::unique_ptr<A>... parts) {
    std::vector<std::unique_ptr<FiniteAction>> v;
    (v.push_back(std::move(parts)), ...);
    return std::make_unique<Sequence>(std::move(v));
  }
  void seek(double t) override;

 private:
  void begin(Node& target) override;
  struct Part {
    std::unique_ptr<FiniteAction> action;
    double start;  // seconds into the sequence
  };
  std::vector<Part> parts_;  // one block with the start times, to save a cache miss per step
  std::size_t current_ = 0;  // first part not finished yet
  bool currentStarted_ = false;
};

// Runs its parts together; lasts as long as its longest part.
class Spawn final : public FiniteAction {
 public:
  explicit Spawn(std::vector<std::unique_ptr<FiniteAction>> parts);
  template <class... A>
  static std::unique_ptr<Spawn> create(std::unique_ptr<A>... parts) {
    std::vector<std::unique_ptr<FiniteAction>> v;
    (v.push_back(std::move(parts)), ...);
    return std::make_unique<Spawn>(std::move(v));
  }
  void seek(double t) override;

 private:
  void begin(Node& target) override;
  std::vector<std::unique_ptr<FiniteAction>> parts_;
  std::vector<char> finished_;
};

// Restarts its inner action whenever it ends, carrying the time left over into the next loop.
class RepeatForever final : public Action {
 public:
  explicit RepeatForever(std::unique_ptr<FiniteAction> inner) : inner_(std::move(inner)) {}
  static std::unique_ptr<RepeatForever> create(std::unique_ptr<FiniteAction> inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
  }
  void start(Node& target) override;
  void step(float dt) override;
  bool done() const override { return false; }
  // Completed loops so far.
  std::uint64_t loops() const { return loops_; }

 private:
  std::unique_ptr<FiniteAction> inner_;
  Node* target_ = nullptr;
  double elapsed_ = 0;  // time into the current loop
  std::uint64_t loops_ = 0;
};

}  // namespace engine

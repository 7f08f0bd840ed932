// Timed changes of a node: the actions the game builds and runs.
//
// An action object is a description: its factory sets the parameters, Node::runAction hands it to
// the director's action runner, which writes it out as plain records (action_record.h) and steps
// those. The object stays alive until the action ends or is stopped (the pointer runAction returns
// is valid until then); its parts are freed at once unless one of them is a leaf the game wrote.
//
// Time model: a finite action runs from local time 0 to duration() and always ends on time
// duration() exactly, so it ends exactly on its end values. Composites hand any time left over by one
// part to the next, so loops do not drift.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/action_record.h"
#include "engine/geometry.h"

namespace engine {

class Node;

class Action {
 public:
  virtual ~Action() = default;

 private:
  friend class ActionRunner;
  friend class FiniteAction;
  friend class RepeatForever;
  // Appends this action's records (one per part, in pre-order) to `out`.
  virtual void emit(ActionProgram& out) = 0;
  // Frees the parts once their records are written, when no record calls back into them: only
  // the root object stays, for the pointer runAction returned.
  virtual void dropParts() {}
};

class FiniteAction : public Action {
 public:
  explicit FiniteAction(float duration) : duration_(duration > 0 ? duration : 0) {}
  float duration() const { return duration_; }

  // Times closer than this to an end count as the end: 60 steps of float 1/60 make 1 s.
  static constexpr double kEpsilon = 1e-5;

 protected:
  // A leaf record of this action's kind and duration.
  ActionRecord leaf(ActionKind kind) const;
  // Writes a composite's record (`head`), then its parts' records.
  static void emitGroup(ActionProgram& out, ActionRecord head,
                        const std::vector<std::unique_ptr<FiniteAction>>& parts);

 private:
  float duration_;
};

// A leaf the game defines itself: begin(target) when it starts, then apply(progress 0..1) on every
// step until apply(1). It costs one virtual call per step, which the engine's own leaves do not.
class IntervalAction : public FiniteAction {
 public:
  using FiniteAction::FiniteAction;
  void start(Node& target) {
    target_ = &target;
    begin(target);
  }
  void seek(double t);

 protected:
  virtual void begin(Node& /*target*/) {}
  virtual void apply(float progress) = 0;
  Node* target_ = nullptr;

 private:
  void emit(ActionProgram& out) override;
};

class MoveTo final : public FiniteAction {
 public:
  MoveTo(float seconds, Vec2 to) : FiniteAction(seconds), to_(to) {}
  static std::unique_ptr<MoveTo> create(float seconds, Vec2 to) {
    return std::make_unique<MoveTo>(seconds, to);
  }

 private:
  void emit(ActionProgram& out) override;
  Vec2 to_;
};

class ScaleTo final : public FiniteAction {
 public:
  ScaleTo(float seconds, float sx, float sy) : FiniteAction(seconds), toX_(sx), toY_(sy) {}
  static std::unique_ptr<ScaleTo> create(float seconds, float s) {
    return std::make_unique<ScaleTo>(seconds, s, s);
  }
  static std::unique_ptr<ScaleTo> create(float seconds, float sx, float sy) {
    return std::make_unique<ScaleTo>(seconds, sx, sy);
  }

 private:
  void emit(ActionProgram& out) override;
  float toX_, toY_;
};

class ScaleBy final : public FiniteAction {
 public:
  ScaleBy(float seconds, float fx, float fy) : FiniteAction(seconds), byX_(fx), byY_(fy) {}
  static std::unique_ptr<ScaleBy> create(float seconds, float f) {
    return std::make_unique<ScaleBy>(seconds, f, f);
  }
  static std::unique_ptr<ScaleBy> create(float seconds, float fx, float fy) {
    return std::make_unique<ScaleBy>(seconds, fx, fy);
  }

 private:
  void emit(ActionProgram& out) override;
  float byX_, byY_;
};

// Turns add up: a rotation that another action (or the game) gives the node meanwhile is kept, so
// two full turns started a moment apart end two turns on, not one turn and a tilt. Alone on a node
// it ends exactly on start + degrees.
class RotateBy final : public FiniteAction {
 public:
  RotateBy(float seconds, float degrees) : FiniteAction(seconds), by_(degrees) {}
  static std::unique_ptr<RotateBy> create(float seconds, float degrees) {
    return std::make_unique<RotateBy>(seconds, degrees);
  }

 private:
  void emit(ActionProgram& out) override;
  float by_;
};

class TintTo final : public FiniteAction {
 public:
  TintTo(float seconds, Color3B to) : FiniteAction(seconds), to_(to) {}
  static std::unique_ptr<TintTo> create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::make_unique<TintTo>(seconds, Color3B{r, g, b});
  }

 private:
  void emit(ActionProgram& out) override;
  Color3B to_;
};

// Adds signed deltas to the colour; every component is clamped to 0..255 as it goes.
class TintBy final : public FiniteAction {
 public:
  TintBy(float seconds, int dr, int dg, int db) : FiniteAction(seconds), dr_(dr), dg_(dg), db_(db) {}
  static std::unique_ptr<TintBy> create(float seconds, int dr, int dg, int db) {
    return std::make_unique<TintBy>(seconds, dr, dg, db);
  }

 private:
  void emit(ActionProgram& out) override;
  int dr_, dg_, db_;
};

class DelayTime final : public FiniteAction {
 public:
  using FiniteAction::FiniteAction;
  static std::unique_ptr<DelayTime> create(float seconds) { return std::make_unique<DelayTime>(seconds); }

 private:
  void emit(ActionProgram& out) override;
};

// Runs its parts one after the other; each part starts from the state the previous one left (a
// scale-to after a scale-to starts from the first one's end value).
class Sequence final : public FiniteAction {
 public:
  explicit Sequence(std::vector<std::unique_ptr<FiniteAction>> parts);
  template <class... A>
  static std::unique_ptr<Sequence> create(std::unique_ptr<A>... parts) {
    std::vector<std::unique_ptr<FiniteAction>> v;
    (v.push_back(std::move(parts)), ...);
    return std::make_unique<Sequence>(std::move(v));
  }

 private:
  void emit(ActionProgram& out) override;
  void dropParts() override {
    parts_.clear();
    parts_.shrink_to_fit();
  }
  std::vector<std::unique_ptr<FiniteAction>> parts_;
};

// Runs its parts together, all of them begun before any is advanced; lasts as long as its longest
// part.
class Spawn final : public FiniteAction {
 public:
  explicit Spawn(std::vector<std::unique_ptr<FiniteAction>> parts);
  template <class... A>
  static std::unique_ptr<Spawn> create(std::unique_ptr<A>... parts) {
    std::vector<std::unique_ptr<FiniteAction>> v;
    (v.push_back(std::move(parts)), ...);
    return std::make_unique<Spawn>(std::move(v));
  }

 private:
  void emit(ActionProgram& out) override;
  void dropParts() override {
    parts_.clear();
    parts_.shrink_to_fit();
  }
  std::vector<std::unique_ptr<FiniteAction>> parts_;
};

// Restarts its inner action whenever it ends, carrying the time left over into the next loop. Only
// an action run on a node can repeat forever, never a part of a sequence or spawn.
class RepeatForever final : public Action {
 public:
  explicit RepeatForever(std::unique_ptr<FiniteAction> inner) : inner_(std::move(inner)) {}
  static std::unique_ptr<RepeatForever> create(std::unique_ptr<FiniteAction> inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
  }
  // Completed loops so far.
  std::uint64_t loops() const { return loops_; }

 private:
  friend class ActionRunner;
  void emit(ActionProgram& out) override;
  void dropParts() override { inner_.reset(); }
  std::unique_ptr<FiniteAction> inner_;
  std::uint64_t loops_ = 0;  // counted by the runner
};

}  // namespace engine

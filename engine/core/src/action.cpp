// The actions as descriptions: each writes its records for the runner (action_runner.cpp steps them).
#include "engine/action.h"

#include <algorithm>

namespace engine {

// Fills in only what every record shares. The values particular to a kind are added by the caller,
// and emitGroup sets start once the record is part of a group.
ActionRecord FiniteAction::leaf(ActionKind kind) const {
  ActionRecord r;
  r.kind = kind;
  r.duration = duration_;
  return r;
}

// Turns local time into progress: with a duration of 2, t = 0.5 applies 0.25 and t = 3 applies 1.
// An action of no length goes straight to 1, its end state.
void IntervalAction::seek(double t) {
  const double p = duration() > 0 ? std::clamp(t / duration(), 0.0, 1.0) : 1.0;
  apply(static_cast<float>(p));
}

// The record points back at this object, so callbacks must be set: it keeps ActionRunner::append
// from dropping the parts of a group that the runner will still call.
void IntervalAction::emit(ActionProgram& out) {
  ActionRecord r = leaf(ActionKind::Callback);
  r.callback = this;
  out.records.push_back(r);
  out.callbacks = true;
}

// The two zeros are placeholders: ActionRunner::begin overwrites them with the node's position
// when this part begins, so the move starts from wherever earlier parts left the node.
void MoveTo::emit(ActionProgram& out) {
  ActionRecord r = leaf(ActionKind::MoveTo);
  r.xy = {0, 0, to_.x, to_.y};
  out.records.push_back(r);
}

void ScaleTo::emit(ActionProgram& out) {
  ActionRecord r = leaf(ActionKind::ScaleTo);
  r.xy = {0, 0, toX_, toY_};
  out.records.push_back(r);
}

// Here the last two values are factors, not targets: a node at scale 2 with a factor of 1.5 ends
// at 3.
void ScaleBy::emit(ActionProgram& out) {
  ActionRecord r = leaf(ActionKind::ScaleBy);
  r.xy = {0, 0, byX_, byY_};
  out.records.push_back(r);
}

void RotateBy::emit(ActionProgram& out) {
  ActionRecord r = leaf(ActionKind::RotateBy);
  r.turn = {0, 0, by_};
  out.records.push_back(r);
}

void TintTo::emit(ActionProgram& out) {
  ActionRecord r = leaf(ActionKind::TintTo);
  r.tintTo = {{0, 0, 0}, {to_.r, to_.g, to_.b}};
  out.records.push_back(r);
}

// The deltas may carry a channel out of range; the runner clamps the result, so 200 plus 100 ends
// at 255.
void TintBy::emit(ActionProgram& out) {
  ActionRecord r = leaf(ActionKind::TintBy);
  r.tintBy = {{0, 0, 0}, {dr_, dg_, db_}};
  out.records.push_back(r);
}

void DelayTime::emit(ActionProgram& out) {
  out.records.push_back(leaf(ActionKind::Delay));
}

namespace {
float longest(const std::vector<std::unique_ptr<FiniteAction>>& parts) {
  float d = 0;
  for (auto& p : parts) d = std::max(d, p->duration());
  return d;
}
float total(const std::vector<std::unique_ptr<FiniteAction>>& parts) {
  double d = 0;
  for (auto& p : parts) d += p->duration();
  return static_cast<float>(d);
}
}  // namespace

// In a sequence each part starts where the parts before it end (summed in double, in order, so that
// a long sequence does not drift); in a spawn all start at 0.
void FiniteAction::emitGroup(ActionProgram& out, ActionRecord head,
                             const std::vector<std::unique_ptr<FiniteAction>>& parts) {
  const bool sequential = head.kind == ActionKind::Sequence;
  // Kept as an index, since the parts push records too and a reference could be left dangling when
  // the vector grows.
  const std::size_t self = out.records.size();
  out.records.push_back(head);
  double at = 0;
  for (const auto& part : parts) {
    const std::size_t first = out.records.size();
    static_cast<Action&>(*part).emit(out);
    // A nested group pushes its head before its parts, so first is the part's own record either
    // way. Parts of 1, 0.5 and 2 seconds in a sequence start at 0, 1 and 1.5.
    out.records[first].start = sequential ? at : 0.0;
    at += part->duration();
  }
  // The span counts the head and all nested records, which lets the runner hop from part to part:
  // a move followed by a spawn of two leaves gives 1 + 1 + 3 = 5. The cursor starts at 1, just
  // past the head.
  out.records[self].group = {static_cast<std::uint32_t>(out.records.size() - self), 1};
}

// The base is initialised before parts_, so the duration is summed while parts still holds the
// actions.
Sequence::Sequence(std::vector<std::unique_ptr<FiniteAction>> parts)
    : FiniteAction(total(parts)), parts_(std::move(parts)) {}

void Sequence::emit(ActionProgram& out) {
  emitGroup(out, leaf(ActionKind::Sequence), parts_);
}

Spawn::Spawn(std::vector<std::unique_ptr<FiniteAction>> parts)
    : FiniteAction(longest(parts)), parts_(std::move(parts)) {}

void Spawn::emit(ActionProgram& out) {
  emitGroup(out, leaf(ActionKind::Spawn), parts_);
}

// Adds no record of its own: the inner action's first record becomes the root, and the runner
// loops it because repeat is set.
void RepeatForever::emit(ActionProgram& out) {
  out.repeat = this;
  static_cast<Action&>(*inner_).emit(out);
}

}  // namespace engine

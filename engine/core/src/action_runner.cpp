// The action runner: one pass a frame over every running action's records.
#include "engine/action_runner.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/action.h"
#include "engine/node.h"

namespace engine {

namespace {
constexpr double kEpsilon = FiniteAction::kEpsilon;
constexpr std::uint32_t kAhead = 16;  // roots: some hundreds of cycles of work ahead

// Ends exactly on `b`: from a parked place (x in the hundreds of millions, where floats step by 32)
// a + (b - a) would miss a nearby target by as much.
float lerp(float a, float b, float p) {
  return p >= 1 ? b : a + (b - a) * p;
}
std::uint8_t clampByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}
// Both ends are bytes and p is in [0, 1], so the result needs rounding but no clamping. Where SSE2
// is there, mixColor repeats it three lanes at a time instead.
[[maybe_unused]] std::uint8_t mix(std::uint8_t a, std::uint8_t b, float p) {
  return static_cast<std::uint8_t>(a + (b - a) * p + 0.5f);
}

// mix() of a TintTo record's three channels. With SSE2 (every x86-64) all three go in one register:
// the same float operations in the same order, lane by lane, so the same bytes in fewer
// instructions, on the path a tint takes every frame.
Color3B mixColor(const ActionRecord& r, float p) {
#if defined(__SSE2__)
  // The union's first 8 bytes: from's three, to's three, two not looked at.
  const __m128i zero = _mm_setzero_si128();
  const __m128i wide = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&r.xy)), zero);
  const __m128i from = _mm_unpacklo_epi16(wide, zero);                   // lanes 0-2
  const __m128i to = _mm_unpacklo_epi16(_mm_srli_si128(wide, 6), zero);  // lanes 0-2
  const __m128 v = _mm_add_ps(
      _mm_add_ps(_mm_cvtepi32_ps(from), _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(to, from)), _mm_set1_ps(p))),
      _mm_set1_ps(0.5f));
  // Truncated to ints as static_cast does, then narrowed: lanes 0-2 are in 0..255 already.
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(_mm_cvttps_epi32(v), zero), zero);
  const auto out = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
  return {static_cast<std::uint8_t>(out), static_cast<std::uint8_t>(out >> 8),
          static_cast<std::uint8_t>(out >> 16)};
#else
  const auto& c = r.tintTo;
  return {mix(c.from[0], c.to[0], p), mix(c.from[1], c.to[1], p), mix(c.from[2], c.to[2], p)};
#endif
}

// Progress of a leaf at local time t: 0..1, and 1 for a leaf of no length.
float progress(const ActionRecord& leaf, double t) {
  return static_cast<float>(leaf.duration > 0 ? std::clamp(t / leaf.duration, 0.0, 1.0) : 1.0);
}

// Sets what an engine leaf changes at progress p.
[[gnu::always_inline]] inline void apply(ActionRecord& r, float p, Node& node) {
  switch (r.kind) {
    case ActionKind::MoveTo:
      node.setPosition(lerp(r.xy.fromX, r.xy.toX, p), lerp(r.xy.fromY, r.xy.toY, p));
      break;
    case ActionKind::ScaleTo:
      node.setScale(lerp(r.xy.fromX, r.xy.toX, p), lerp(r.xy.fromY, r.xy.toY, p));
      break;
    case ActionKind::ScaleBy:
      node.setScale(lerp(r.xy.fromX, r.xy.fromX * r.xy.toX, p), lerp(r.xy.fromY, r.xy.fromY * r.xy.toY, p));
      break;
    case ActionKind::RotateBy:
      r.turn.base += static_cast<double>(node.rotation()) - static_cast<double>(r.turn.written);
      r.turn.written = static_cast<float>(r.turn.base + static_cast<double>(r.turn.by) * p);
      node.setRotation(r.turn.written);
      break;
    case ActionKind::TintTo:
      node.setColor(mixColor(r, p));
      break;
    case ActionKind::TintBy: {
      const auto& c = r.tintBy;
      node.setColor({clampByte(c.from[0] + c.delta[0] * p), clampByte(c.from[1] + c.delta[1] * p),
                     clampByte(c.from[2] + c.delta[2] * p)});
      break;
    }
    default:  // a delay; groups and callbacks never come here
      break;
  }
}

bool isEngineLeaf(const ActionRecord& r) {
  return !r.isGroup() && r.kind != ActionKind::Callback;
}
}  // namespace

ActionRunner::~ActionRunner() {
  // Nodes that outlive their director (made by a test, never added) must not reach back here.
  for (Hot& h : hot_)
    if (h.node) {
      h.node->firstAction_ = h.node->lastAction_ = kNone;
      h.node->actionCount_ = 0;
      h.node->lateActions_ = false;
      h.node->refreshStepping();
    }
}

void ActionRunner::run(Node& node, std::unique_ptr<Action> action) {
  if (!action) return;
  ++node.actionCount_;
  if (inWalk_) node.lateActions_ = true;  // the caller refreshes the node's stepping
  if (stepping_) {
    incoming_.push_back({&node, std::move(action)});
    return;
  }
  append(node, std::move(action));
}

void ActionRunner::append(Node& node, std::unique_ptr<Action> action) {
  if (dead_ > 16 && dead_ * 2 > hot_.size()) compact();
  Cold cold;
  cold.first = static_cast<std::uint32_t>(records_.size());
  ActionProgram program{records_};
  action->emit(program);
  cold.span = static_cast<std::uint32_t>(records_.size()) - cold.first;
  cold.repeat = program.repeat;
  if (!program.callbacks) action->dropParts();  // a pulse of five objects keeps one
  cold.owner = std::move(action);
  Hot hot;
  hot.node = &node;
  hot.limit = static_cast<double>(records_[cold.first].duration) - kEpsilon;
  const auto index = static_cast<std::uint32_t>(hot_.size());
  hot_.push_back(hot);
  cold_.push_back(std::move(cold));
  if (node.lastAction_ == kNone)
    node.firstAction_ = index;
  else
    cold_[node.lastAction_].next = index;
  node.lastAction_ = index;
}

void ActionRunner::stopAll(Node& node) {
  for (std::uint32_t i = node.firstAction_; i != kNone; i = cold_[i].next) {
    hot_[i].node = nullptr;
    ++dead_;
    // The running leaf of the root being stepped may be the caller: its objects live until it returns.
    if (stepping_ && i == current_)
      abandoned_ = true;
    else
      cold_[i].owner.reset();
  }
  for (Incoming& in : incoming_)
    if (in.node == &node) in.node = nullptr;
  node.firstAction_ = node.lastAction_ = kNone;
  node.actionCount_ = 0;
  node.lateActions_ = false;
}

void ActionRunner::finish(std::uint32_t index) {
  Hot& h = hot_[index];
  Node& node = *h.node;
  // Out of the node's chain: a node keeps few actions, so finding the one before is a short walk.
  std::uint32_t previous = kNone;
  for (std::uint32_t i = node.firstAction_; i != index; i = cold_[i].next) previous = i;
  if (previous == kNone)
    node.firstAction_ = cold_[index].next;
  else
    cold_[previous].next = cold_[index].next;
  if (node.lastAction_ == index) node.lastAction_ = previous;
  h.node = nullptr;
  cold_[index].owner.reset();
  ++dead_;
  --node.actionCount_;
}

void ActionRunner::stepFully(std::uint32_t index, float dt) {
  current_ = index;
  abandoned_ = false;
  const bool ended = stepRoot(index, dt);
  if (abandoned_)
    cold_[index].owner.reset();  // stopped by its own leaf, which has returned now
  else if (ended)
    finish(index);
  else if ((hot_[index].leaf = soleLeaf(index)) != kNone)
    hot_[index].sole = records_[hot_[index].leaf];
  current_ = kNone;
}

void ActionRunner::step(float dt) {
  stepping_ = true;
  const auto n = static_cast<std::uint32_t>(hot_.size());
  const double step = dt;
  Hot* const hot = hot_.data();  // the arrays do not move during a step (see the header)
  const auto stepOne = [&](std::uint32_t i) __attribute__((always_inline)) {
    Hot& h = hot[i];
    Node* node = h.node;
    if (!node || !node->isRunning()) return;
    // Most steps of most actions advance one leaf within its span and change nothing else: that is
    // done here with the same arithmetic the full step would do, on the leaf's copy; anything else
    // (a part or a loop ending, a spawn, a leaf of the game's, the first step) takes the full step.
    if (h.leaf != kNone) {
      const double elapsed = h.elapsed + step;
      ActionRecord& leaf = h.sole;
      const double local = elapsed - leaf.start;
      if (elapsed < h.limit) {
        if (local < leaf.duration - kEpsilon) {
          h.elapsed = elapsed;
          // Here 0 <= local < duration, so progress() would neither clamp nor meet a leaf of no length.
          apply(leaf, static_cast<float>(std::max(local, 0.0) / leaf.duration), *node);
          // A turn keeps its running angle in the record, which the full step reads.
          if (leaf.kind == ActionKind::RotateBy) records_[h.leaf].turn = leaf.turn;
          return;
        }
        if (stepToNextPart(i, elapsed)) return;
      } else if (stepToNextLoop(i, elapsed)) {
        return;
      }
    }
    if (!h.started && node->lateActions_) {
      // Run during the last update walk on a node it had passed: begun here, as it would have been.
      node->lateActions_ = false;
      node->refreshStepping();
    }
    // Full steps come in runs (sprites started together end their parts and loops together), and
    // a loop's end counts it in the repeat's own heap block: ask for the one ahead.
    if (i + kAhead < n)
      if (RepeatForever* ahead = cold_[i + kAhead].repeat) __builtin_prefetch(&ahead->loops_);
    stepFully(i, dt);
  };
  // Nodes lie wherever the heap put them; the roots say which come next, so ask for them ahead
  // (what is stepped lies in the node's first 64 bytes, one line; a null one is no fault). The last
  // few roots have none ahead: a loop of their own spares the others the test.
  std::uint32_t i = 0;
  for (; i + kAhead < n; ++i) {
    __builtin_prefetch(hot[i + kAhead].node);
    stepOne(i);
  }
  for (; i < n; ++i) stepOne(i);
  stepping_ = false;
  for (Incoming& in : incoming_)
    if (in.node) append(*in.node, std::move(in.action));
  incoming_.clear();
  inWalk_ = true;
}

bool ActionRunner::stepToNextPart(std::uint32_t index, double elapsed) {
  Hot& h = hot_[index];
  const std::uint32_t first = cold_[index].first, part = h.leaf, next = part + 1;
  if (part == first) return false;  // a root leaf, which ends with its root
  // The sole leaf is the started current part of a sequence at the root (see soleLeaf).
  ActionRecord& top = records_[first];
  if (next >= first + top.group.span) return false;  // the last part: the sequence ends
  ActionRecord& following = records_[next];
  if (!isEngineLeaf(following)) return false;
  const double local = elapsed - following.start;
  if (local >= following.duration - kEpsilon) return false;  // it would end in this step too
  // What stepRoot and seek do here, in their order: the part ends on its end values (progress 1),
  // the next begins from them and takes the time left.
  Node& node = *h.node;
  h.elapsed = elapsed;
  apply(records_[part], 1.0f, node);
  top.group.cursor += 1;  // a leaf spans one record; kPartStarted stays, for the part begun below
  begin(&following, node);
  apply(following, progress(following, std::max(local, 0.0)), node);
  h.leaf = next;
  h.sole = following;
  return true;
}

bool ActionRunner::stepToNextLoop(std::uint32_t index, double elapsed) {
  // Loops end in runs (sprites started together), and each counts itself in its repeat's own heap
  // block: ask for the one ahead, as the full step does.
  if (index + kAhead < hot_.size())
    if (RepeatForever* ahead = cold_[index + kAhead].repeat) __builtin_prefetch(&ahead->loops_);
  Hot& h = hot_[index];
  RepeatForever* const repeat = cold_[index].repeat;
  const std::uint32_t first = cold_[index].first, part = h.leaf;
  if (!repeat || part == first) return false;  // an end, or a repeating leaf (cheap as it is)
  ActionRecord& top = records_[first];
  const double d = top.duration;
  if (d <= kEpsilon || part + 1 != first + top.group.span) return false;  // parts left to end first
  const double left = std::max(0.0, elapsed - d);                         // into the next loop
  if (left >= d - kEpsilon) return false;                                 // a step longer than a loop
  ActionRecord& opening = records_[first + 1];
  if (!isEngineLeaf(opening)) return false;
  const double local = left - opening.start;
  if (local >= opening.duration - kEpsilon) return false;  // it would end in this step too
  // What stepRoot and seek do here, in their order: the last part is sought to the loop's end (its
  // own end, unless the sum of the parts' lengths fell short of the loop's by a rounding), the loop
  // is counted and begun again, and its first part begins and takes the time left.
  Node& node = *h.node;
  h.elapsed = left;
  ActionRecord& closing = records_[part];
  const double closingLocal = d - closing.start;
  apply(closing,
        closingLocal >= closing.duration - kEpsilon ? 1.0f : progress(closing, std::max(closingLocal, 0.0)),
        node);
  ++repeat->loops_;
  top.group.cursor = 1;
  top.flags |= ActionRecord::kPartStarted;  // for the part begun below
  begin(&opening, node);
  apply(opening, progress(opening, std::max(local, 0.0)), node);
  h.leaf = first + 1;
  h.sole = opening;
  return true;
}

void ActionRunner::stepLate(Node& node, float dt) {
  node.lateActions_ = false;
  node.refreshStepping();
  stepping_ = true;
  for (std::uint32_t i = node.firstAction_; i != kNone;) {
    const std::uint32_t next = cold_[i].next;
    if (!hot_[i].started) {
      stepFully(i, dt);
      if (abandoned_) break;  // the node's actions were stopped (the node may be gone)
    }
    i = next;
  }
  stepping_ = false;
  for (Incoming& in : incoming_)
    if (in.node) append(*in.node, std::move(in.action));
  incoming_.clear();
}

// The leaf that the next step advances, when it is the only thing that step can change: the root
// itself, or the started current part of a sequence at the root. kNone otherwise.
std::uint32_t ActionRunner::soleLeaf(std::uint32_t index) const {
  const std::uint32_t first = cold_[index].first;
  const ActionRecord& top = records_[first];
  if (isEngineLeaf(top)) return first;
  if (top.kind != ActionKind::Sequence || top.group.cursor >= top.group.span) return kNone;
  if (!(top.flags & ActionRecord::kPartStarted)) return kNone;
  const std::uint32_t part = first + top.group.cursor;
  return isEngineLeaf(records_[part]) ? part : kNone;
}

bool ActionRunner::stepRoot(std::uint32_t index, float dt) {
  Hot& r = hot_[index];
  Node& node = *r.node;
  ActionRecord* top = &records_[cold_[index].first];
  if (!r.started) {
    r.started = true;
    r.elapsed = 0;
    if (!begin(top, node)) return false;
    dt = 0;  // the first step takes no time
  }
  const double d = top->duration;
  if (RepeatForever* repeat = cold_[index].repeat) {
    if (d <= kEpsilon) {
      // A loop of no length completes once per frame rather than spinning forever.
      if (!seek(top, d, node)) return false;
      ++repeat->loops_;
      begin(top, node);
      return false;
    }
    r.elapsed += dt;
    while (r.elapsed >= d - kEpsilon) {
      if (!seek(top, d, node)) return false;
      ++repeat->loops_;
      r.elapsed = std::max(0.0, r.elapsed - d);
      if (!begin(top, node)) return false;
    }
    seek(top, r.elapsed, node);
    return false;
  }
  r.elapsed += dt;
  if (r.elapsed >= d - kEpsilon) return seek(top, d, node);
  seek(top, r.elapsed, node);
  return false;
}

bool ActionRunner::begin(ActionRecord* r, Node& node) {
  switch (r->kind) {
    case ActionKind::Delay:
      break;
    case ActionKind::MoveTo:
      r->xy.fromX = node.position().x;
      r->xy.fromY = node.position().y;
      break;
    case ActionKind::ScaleTo:
    case ActionKind::ScaleBy:
      r->xy.fromX = node.scaleX();
      r->xy.fromY = node.scaleY();
      break;
    case ActionKind::RotateBy:
      r->turn.base = node.rotation();
      r->turn.written = node.rotation();
      break;
    case ActionKind::TintTo: {
      const Color3B c = node.color();
      r->tintTo.from[0] = c.r, r->tintTo.from[1] = c.g, r->tintTo.from[2] = c.b;
      break;
    }
    case ActionKind::TintBy: {
      const Color3B c = node.color();
      r->tintBy.from[0] = c.r, r->tintBy.from[1] = c.g, r->tintBy.from[2] = c.b;
      break;
    }
    case ActionKind::Callback:
      r->callback->start(node);
      return !abandoned_;
    case ActionKind::Sequence:
      r->group.cursor = 1;
      r->flags &= static_cast<std::uint8_t>(~ActionRecord::kPartStarted);
      break;
    case ActionKind::Spawn:
      // Every part begins before any is advanced.
      for (ActionRecord* part = r + 1; part < r + r->group.span; part += part->span()) {
        if (!begin(part, node)) return false;
        part->flags &= static_cast<std::uint8_t>(~ActionRecord::kPartDone);
      }
      break;
  }
  return true;
}

bool ActionRunner::seek(ActionRecord* r, double t, Node& node) {
  if (r->kind == ActionKind::Sequence) {
    // Each part begins only when the one before it has ended, so it starts from the state that one
    // left; a long step can end several parts, in order.
    while (r->group.cursor < r->group.span) {
      ActionRecord* part = r + r->group.cursor;
      if (!(r->flags & ActionRecord::kPartStarted)) {
        r->flags |= ActionRecord::kPartStarted;
        if (!begin(part, node)) return false;
      }
      const double local = t - part->start;
      if (local >= part->duration - kEpsilon) {
        if (!seek(part, part->duration, node)) return false;
        r->group.cursor += part->span();
        r->flags &= static_cast<std::uint8_t>(~ActionRecord::kPartStarted);
        continue;
      }
      return seek(part, std::max(local, 0.0), node);
    }
    return true;
  }
  if (r->kind == ActionKind::Spawn) {
    for (ActionRecord* part = r + 1; part < r + r->group.span; part += part->span()) {
      if (part->flags & ActionRecord::kPartDone) continue;
      if (t >= part->duration - kEpsilon) {
        if (!seek(part, part->duration, node)) return false;
        part->flags |= ActionRecord::kPartDone;
      } else if (!seek(part, t, node)) {
        return false;
      }
    }
    return true;
  }
  if (r->kind == ActionKind::Callback) {
    r->callback->seek(t);
    return !abandoned_;
  }
  apply(*r, progress(*r, t), node);
  return true;
}

void ActionRunner::compact() {
  // Every live root is re-chained onto its node below, in order.
  for (Hot& h : hot_)
    if (h.node) h.node->firstAction_ = h.node->lastAction_ = kNone;
  std::uint32_t kept = 0, at = 0;
  for (std::uint32_t i = 0; i < hot_.size(); ++i) {
    Hot& h = hot_[i];
    if (!h.node) continue;
    Cold& c = cold_[i];
    // Forward copy: the runs only ever move towards the front.
    if (c.first != at) {
      std::copy_n(records_.begin() + c.first, c.span, records_.begin() + at);
      if (h.leaf != kNone) h.leaf = h.leaf - c.first + at;
    }
    c.first = at;
    at += c.span;
    c.next = kNone;
    Node& node = *h.node;
    if (node.lastAction_ == kNone)
      node.firstAction_ = kept;
    else
      cold_[node.lastAction_].next = kept;  // already moved into place
    node.lastAction_ = kept;
    if (i != kept) {
      hot_[kept] = h;
      cold_[kept] = std::move(c);
    }
    ++kept;
  }
  hot_.erase(hot_.begin() + kept, hot_.end());
  cold_.erase(cold_.begin() + kept, cold_.end());
  records_.erase(records_.begin() + at, records_.end());
  dead_ = 0;
}

}  // namespace engine

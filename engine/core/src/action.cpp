// The actions: finite ones are driven by seek(t); composites pass leftover time on.
#include "engine/action.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

void FiniteAction::start(Node& target) {
  target_ = &target;
  elapsed_ = 0;
  finished_ = false;
  begin(target);
}

void FiniteAction::step(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  if (elapsed_ >= duration_ - kEpsilon) {
    seek(duration_);
    finished_ = true;
  } else {
    seek(elapsed_);
  }
}

void IntervalAction::seek(double t) {
  const double p = duration() > 0 ? std::clamp(t / duration(), 0.0, 1.0) : 1.0;
  apply(static_cast<float>(p));
}

namespace {
// Ends exactly on `b`: from a parked place (x in the hundreds of millions, where floats step by 32)
// a + (b - a) would miss a nearby target by as much.
float lerp(float a, float b, float p) {
  return p >= 1 ? b : a + (b - a) * p;
}
std::uint8_t clampByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}
}  // namespace

void MoveTo::begin(Node& target) {
  from_ = target.position();
}
void MoveTo::apply(float p) {
  target_->setPosition(lerp(from_.x, to_.x, p), lerp(from_.y, to_.y, p));
}

void ScaleTo::begin(Node& target) {
  fromX_ = target.scaleX();
  fromY_ = target.scaleY();
}
void ScaleTo::apply(float p) {
  target_->setScale(lerp(fromX_, toX_, p), lerp(fromY_, toY_, p));
}

void ScaleBy::begin(Node& target) {
  fromX_ = target.scaleX();
  fromY_ = target.scaleY();
}
void ScaleBy::apply(float p) {
  target_->setScale(lerp(fromX_, fromX_ * byX_, p), lerp(fromY_, fromY_ * byY_, p));
}

void RotateBy::begin(Node& target) {
  base_ = target.rotation();
  written_ = target.rotation();
}
void RotateBy::apply(float p) {
  base_ += static_cast<double>(target_->rotation()) - static_cast<double>(written_);
  written_ = static_cast<float>(base_ + static_cast<double>(by_) * p);
  target_->setRotation(written_);
}

void TintTo::begin(Node& target) {
  from_ = target.color();
}
void TintTo::apply(float p) {
  // Both ends are bytes and p is in [0, 1], so the result needs rounding but no clamping.
  auto mix = [p](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a + (b - a) * p + 0.5f);
  };
  target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

void TintBy::begin(Node& target) {
  from_ = target.color();
}
void TintBy::apply(float p) {
  target_->setColor(
      {clampByte(from_.r + dr_ * p), clampByte(from_.g + dg_ * p), clampByte(from_.b + db_ * p)});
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

Sequence::Sequence(std::vector<std::unique_ptr<FiniteAction>> parts) : FiniteAction(total(parts)) {
  double at = 0;
  parts_.reserve(parts.size());
  for (auto& p : parts) {
    const double d = p->duration();
    parts_.push_back({std::move(p), at});
    at += d;
  }
}

void Sequence::begin(Node& /*target*/) {
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::seek(double t) {
  // Each part starts only when the one before it has ended, so it begins from the state that one
  // left (a scale-to after a scale-to starts from the first one's end value).
  while (current_ < parts_.size()) {
    FiniteAction& part = *parts_[current_].action;
    if (!currentStarted_) {
      part.start(*target_);
      currentStarted_ = true;
    }
    const double local = t - parts_[current_].start;
    if (local >= part.duration() - kEpsilon) {
      part.seek(part.duration());
      ++current_;
      currentStarted_ = false;
      continue;
    }
    part.seek(std::max(local, 0.0));
    return;
  }
}

Spawn::Spawn(std::vector<std::unique_ptr<FiniteAction>> parts)
    : FiniteAction(longest(parts)), parts_(std::move(parts)), finished_(parts_.size(), 0) {}

void Spawn::begin(Node& target) {
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    parts_[i]->start(target);
    finished_[i] = 0;
  }
}

void Spawn::seek(double t) {
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteAction& part = *parts_[i];
    if (t >= part.duration() - kEpsilon) {
      part.seek(part.duration());
      finished_[i] = 1;
    } else {
      part.seek(t);
    }
  }
}

void RepeatForever::start(Node& target) {
  target_ = &target;
  elapsed_ = 0;
  loops_ = 0;
  inner_->start(target);
}

void RepeatForever::step(float dt) {
  const double d = inner_->duration();
  if (d <= FiniteAction::kEpsilon) {
    // A loop of no length completes once per frame rather than spinning forever.
    inner_->seek(d);
    ++loops_;
    inner_->start(*target_);
    return;
  }
  elapsed_ += dt;
  while (elapsed_ >= d - FiniteAction::kEpsilon) {
    inner_->seek(d);
    ++loops_;
    elapsed_ = std::max(0.0, elapsed_ - d);
    inner_->start(*target_);
  }
  inner_->seek(elapsed_);
}

}  // namespace engine

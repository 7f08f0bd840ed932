// What a running action is made of once it is on a node: plain records, stored one after the other
// in the director's action runner, with no object per part and no virtual call per step.
//
// An action made of parts is written in pre-order: a sequence or spawn record, then its parts. A
// sequence's part carries its start time in the sequence; a spawn's parts share the spawn's start; a
// repeat-forever is not a record at all but a period on the running root (see ActionRunner). Each
// record holds its fixed parameters and the values it captured when it began (a move's start point),
// so stepping a whole action touches one contiguous run of 32-byte records and its node.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class IntervalAction;
class RepeatForever;

enum class ActionKind : std::uint8_t {
  Delay,
  MoveTo,
  ScaleTo,
  ScaleBy,
  RotateBy,
  TintTo,
  TintBy,
  Callback,  // a leaf made outside the engine: calls its IntervalAction's begin and apply
  Sequence,
  Spawn,
};

struct ActionRecord {
  // flags
  static constexpr std::uint8_t kPartStarted = 1;  // sequence: its current part has begun
  static constexpr std::uint8_t kPartDone = 2;     // part of a spawn: reached its end

  ActionKind kind = ActionKind::Delay;
  std::uint8_t flags = 0;
  float duration = 0;  // seconds, never negative
  double start = 0;    // as a part of a sequence: seconds from the sequence's start to this part's
  struct Pair {
    float fromX, fromY, toX, toY;  // ScaleBy keeps its factors in to
  };
  struct Turn {
    double base;    // the start angle plus every outside change since, in double to stay exact
    float written;  // the angle this action set last
    float by;
  };
  struct TintTo {
    std::uint8_t from[3], to[3];
  };
  struct TintBy {
    std::uint8_t from[3];
    std::int32_t delta[3];
  };
  struct Group {
    std::uint32_t span;    // records of this composite, itself included: the next sibling is this + span
    std::uint32_t cursor;  // sequence: offset from this record to its current part (span once done)
  };
  union {
    Pair xy;
    Turn turn;
    TintTo tintTo;
    TintBy tintBy;
    Group group;
    IntervalAction* callback;  // owned by the running action's root object
  };

  ActionRecord() : xy{0, 0, 0, 0} {}
  bool isGroup() const { return kind == ActionKind::Sequence || kind == ActionKind::Spawn; }
  // Records from this one to its next sibling.
  std::uint32_t span() const { return isGroup() ? group.span : 1; }
};

static_assert(sizeof(ActionRecord) == 32, "records are packed two to a cache line");

// Where an action writes its records when it is run on a node.
struct ActionProgram {
  std::vector<ActionRecord>& records;
  RepeatForever* repeat = nullptr;  // set by a repeat-forever at the root: it counts the loops
  bool callbacks = false;           // some record calls back into its object (a game-made leaf)
};

}  // namespace engine

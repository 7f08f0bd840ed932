// The game state shared between scenes: plain integers that live as long as the process, are zero
// at start, are never reset and are never stored. Scenes read and write them directly; the table at
// the end lists them for the code that looks at all of them at once (checks, tests, benchmarks).
#pragma once

#include <cstdint>

// 0: sound on (the start state); 1: sound off. Only tells a new scene which sound image to show;
// the audio service's volumes are what silence the game.
extern std::int32_t MUSIC;
// 0: no character chosen yet; 1, 2, 3: the girl chosen on the character selection.
extern std::int32_t Girl_No;

// The makeup variant last put on screen per category in the makeup studio (0: never tapped), read
// by the dress-up studio. Hair has none: its choice is not carried over.
extern std::int32_t eyebrow_flag;
extern std::int32_t eyeshadow_flag;
extern std::int32_t iball_flag;
extern std::int32_t eyeliner_flag;
extern std::int32_t makara_flag;
extern std::int32_t lips_flag;
extern std::int32_t earing_flag;
extern std::int32_t blusher_flag;

// Drum lesson progress: 1 once the lesson before was passed (opens lesson 2, lesson 3, free jam).
extern std::int32_t locklesson1;
extern std::int32_t locklesson2;
extern std::int32_t lockfreejam;

// One global: its name as messages print it, where it lives, and the values the game can give it.
struct game_global {
  const char* name;
  std::int32_t* value;
  std::int32_t lo, hi;
};

// Every global above, in the order they are declared. The makeup flags' highest values are their
// categories' numbers of variants.
inline constexpr game_global kGameGlobals[] = {
    {.name = "MUSIC", .value = &MUSIC, .lo = 0, .hi = 1},
    {.name = "Girl_No", .value = &Girl_No, .lo = 0, .hi = 3},
    {.name = "eyebrow_flag", .value = &eyebrow_flag, .lo = 0, .hi = 4},
    {.name = "eyeshadow_flag", .value = &eyeshadow_flag, .lo = 0, .hi = 5},
    {.name = "iball_flag", .value = &iball_flag, .lo = 0, .hi = 10},
    {.name = "eyeliner_flag", .value = &eyeliner_flag, .lo = 0, .hi = 5},
    {.name = "makara_flag", .value = &makara_flag, .lo = 0, .hi = 6},
    {.name = "lips_flag", .value = &lips_flag, .lo = 0, .hi = 12},
    {.name = "earing_flag", .value = &earing_flag, .lo = 0, .hi = 10},
    {.name = "blusher_flag", .value = &blusher_flag, .lo = 0, .hi = 10},
    {.name = "locklesson1", .value = &locklesson1, .lo = 0, .hi = 1},
    {.name = "locklesson2", .value = &locklesson2, .lo = 0, .hi = 1},
    {.name = "lockfreejam", .value = &lockfreejam, .lo = 0, .hi = 1},
};

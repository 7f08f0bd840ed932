// The game state shared between scenes: plain integers that live as long as the process, are zero
// at start, are never reset and are never stored. Scenes read and write them directly.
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

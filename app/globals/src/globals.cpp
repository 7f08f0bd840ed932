// Definitions of the shared game state. No initialisers: static storage starts at zero, which is
// every global's start value.
#include "app/globals.h"

std::int32_t MUSIC;
std::int32_t Girl_No;

std::int32_t eyebrow_flag;
std::int32_t eyeshadow_flag;
std::int32_t iball_flag;
std::int32_t eyeliner_flag;
std::int32_t makara_flag;
std::int32_t lips_flag;
std::int32_t earing_flag;
std::int32_t blusher_flag;

std::int32_t locklesson1;
std::int32_t locklesson2;
std::int32_t lockfreejam;

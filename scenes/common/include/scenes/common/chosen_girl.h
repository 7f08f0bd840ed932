// The girl the two studios draw, from `Girl_No`.
#pragma once

#include <cstdint>

// `Girl_No` when it names one of the three girls, otherwise the first. The character selection
// always sets 1 to 3 before a studio can open; any other value shows the first girl rather than
// asking for a picture that does not exist.
std::int32_t chosen_girl();

// Asset names numbered by a printf format with one %d: char%d.png with 2 gives char2.png.
#pragma once

#include <string>

std::string numbered(const char* format, int n);

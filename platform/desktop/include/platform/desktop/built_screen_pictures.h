// The table of the screens' pictures this build was made with (listed by list_screen_images when
// the game was built; see app/screen_pictures.h).
#pragma once

#include <vector>

#include "app/screen_pictures.h"

const std::vector<screen_picture>& built_screen_pictures();

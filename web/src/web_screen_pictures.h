// The table of the pictures each screen opens with (app/screen_pictures.h), as the desktop build
// listed it when the page was built; empty where the page was built without it.
#pragma once

#include <vector>

#include "app/screen_pictures.h"

const std::vector<screen_picture>& web_screen_pictures();

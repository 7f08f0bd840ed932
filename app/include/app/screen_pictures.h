// The pictures each screen shows as it opens, as a table listed at build time by running the game
// headless (the desktop port's list_screen_images), and the pictures to have ready while a screen
// is on show: those of the screens that can open next (game_navigation::next_screens), decoded and
// made textures while the screen idles, so that the next opens within a frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct screen_picture {
  std::string_view screen;   // the type name of the screen's layer
  std::int32_t girl;         // 1 to 3: shown with that girl chosen; 0: shown whoever is chosen
  std::string_view picture;  // its asset name
};

// The pictures of the screen of type `screen` with girl `girl` chosen, in the table's order.
std::vector<std::string> screen_pictures_of(std::string_view screen, std::int32_t girl,
                                            const std::vector<screen_picture>& table);
// The pictures of every screen that can open next from `screen`, with girl `girl` chosen, each
// once, the likeliest screen's first.
std::vector<std::string> screen_pictures_ahead(std::string_view screen, std::int32_t girl,
                                               const std::vector<screen_picture>& table);

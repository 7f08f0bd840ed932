// Reading the table of the screens' pictures.
#include "app/screen_pictures.h"

#include <algorithm>

#include "app/game_navigation.h"

std::vector<std::string> screen_pictures_of(std::string_view screen, std::int32_t girl,
                                            const std::vector<screen_picture>& table) {
  std::vector<std::string> out;
  // With girl 2 chosen, rows marked 0 and 2 are taken; with 0, only the rows marked 0.
  for (const screen_picture& row : table)
    if (row.screen == screen && (row.girl == 0 || row.girl == girl)) out.emplace_back(row.picture);
  return out;
}

std::vector<std::string> screen_pictures_ahead(std::string_view screen, std::int32_t girl,
                                               const std::vector<screen_picture>& table) {
  std::vector<std::string> out;
  // A picture shared by two next screens keeps the place of its first appearance. The names are
  // this function's own copies, so moving them out leaves the table untouched.
  for (std::string_view next : game_navigation::next_screens(screen))
    for (std::string& name : screen_pictures_of(next, girl, table))
      if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
  return out;
}

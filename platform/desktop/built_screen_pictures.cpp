// The generated table, compiled in.
#include "platform/desktop/built_screen_pictures.h"

const std::vector<screen_picture>& built_screen_pictures() {
  static const std::vector<screen_picture> table = {
#include "screen_pictures.inc"
  };
  return table;
}

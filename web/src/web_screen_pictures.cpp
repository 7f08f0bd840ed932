// The desktop build's generated table, compiled in (web/CMakeLists.txt names it).
#include "web_screen_pictures.h"

const std::vector<screen_picture>& web_screen_pictures() {
  static const std::vector<screen_picture> table = {
#ifdef LUMARINE_SCREEN_PICTURES
#include LUMARINE_SCREEN_PICTURES
#endif
  };
  return table;
}

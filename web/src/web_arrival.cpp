// Asks the page's loader (shell.html's Module.lumarine* functions) about the packages it fetches.
#include "web_arrival.h"

#include <emscripten.h>

#include <string>

namespace {

// A page without the loader's functions (one of another make) has every file.
EM_JS(int, page_screen_arrived, (const char* type), {
  const ask = Module['lumarineScreenArrived'];
  return !ask || ask(UTF8ToString(type)) ? 1 : 0;
});
EM_JS(int, page_file_arrived, (const char* name), {
  const ask = Module['lumarineFileArrived'];
  return !ask || ask(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(int, page_picture_size, (const char* name), {
  const ask = Module['lumarinePictureSize'];
  return ask ? ask(UTF8ToString(name)) : -1;
});
EM_JS(void, page_waiting, (int waiting), {
  const tell = Module['lumarineWaiting'];
  if (tell) tell(waiting ? true : false);
});

}  // namespace

namespace web {

bool WebArrival::screenArrived(std::string_view type) {
  return page_screen_arrived(std::string(type).c_str()) != 0;
}

bool WebArrival::fileArrived(std::string_view name) {
  return page_file_arrived(std::string(name).c_str()) != 0;
}

void WebArrival::waiting(bool waiting) {
  page_waiting(waiting ? 1 : 0);
}

}  // namespace web

namespace web {

std::optional<engine::Size> WebArrival::pictureSize(std::string_view name) {
  const int packed = page_picture_size(std::string(name).c_str());
  if (packed < 0) return std::nullopt;
  return engine::Size{static_cast<float>(packed / 65536), static_cast<float>(packed % 65536)};
}

}  // namespace web

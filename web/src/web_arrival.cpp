// Asks the page's loader (shell.html's Module.lumarine* functions) about the packages it fetches.
#include "web_arrival.h"

#include <emscripten.h>

#include <string>

#include "scenes/common/chosen_girl.h"

namespace {

// A page without the loader's functions (one of another make) has every file. The studios open with
// the chosen girl's pictures: the page waits for hers only.
EM_JS(int, page_screen_arrived, (const char* type, int girl), {
  const ask = Module['lumarineScreenArrived'];
  return !ask || ask(UTF8ToString(type), girl) ? 1 : 0;
});
EM_JS(int, page_file_arrived, (const char* name), {
  const ask = Module['lumarineFileArrived'];
  return !ask || ask(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(int, page_picture_size, (const char* name), {
  const ask = Module['lumarinePictureSize'];
  return ask ? ask(UTF8ToString(name)) : -1;
});
// One name a line: asset names hold no line break.
EM_JS(void, page_prefer, (const char* names), {
  const tell = Module['lumarinePrefer'];
  const text = UTF8ToString(names);
  if (tell) tell(text ? text.split('\n') : []);
});
EM_JS(void, page_waiting, (int waiting), {
  const tell = Module['lumarineWaiting'];
  if (tell) tell(waiting ? true : false);
});

}  // namespace

namespace web {

bool WebArrival::screenArrived(std::string_view type) {
  return page_screen_arrived(std::string(type).c_str(), chosen_girl()) != 0;
}

bool WebArrival::fileArrived(std::string_view name) {
  return page_file_arrived(std::string(name).c_str()) != 0;
}

void WebArrival::prefer(const std::vector<std::string>& names) {
  std::string lines;
  for (const std::string& name : names) {
    if (name.find('\n') != std::string::npos) continue;
    if (!lines.empty()) lines += '\n';
    lines += name;
  }
  page_prefer(lines.c_str());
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

// Reading a visible size.
#include "platform/visible_size.h"

#include <charconv>

namespace platform {

namespace {
// The end check refuses trailing characters such as "720p", and a number too big for int fails
// through ec.
bool side(std::string_view s, int& out) {
  if (s.empty() || s.front() == '+' || s.front() == '-') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= 1 && out <= kMaxVisibleSide;
}
}  // namespace

std::optional<engine::Size> parseVisibleSize(std::string_view text) {
  const auto x = text.find('x');
  int w = 0, h = 0;
  // The split is at the first 'x', so "1x2x3" leaves "2x3" as the height, which side() refuses.
  if (x == std::string_view::npos || !side(text.substr(0, x), w) || !side(text.substr(x + 1), h))
    return std::nullopt;
  return engine::Size(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace platform

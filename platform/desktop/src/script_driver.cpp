// Fixed-step frames for scripts and the monkey.
#include "platform/desktop/script_driver.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/desktop/memory_report.h"
#include "platform/session.h"
#include "platform/window.h"
#include "platform/window_events.h"

namespace platform {

ScriptDriver::ScriptDriver(Session& session, std::string shotsDir, Window* window, WindowEvents* events)
    : session_(session), shotsDir_(std::move(shotsDir)), window_(window), events_(events) {}

void ScriptDriver::step() {
  // While the player keeps the window away (minimised, hidden), the script waits with the game:
  // its waits are game time, and a stopped game's frames would pass none of it.
  for (bool first = true; events_ && (first || (windowAway_ && !quitRequested())); first = false) {
    if (!first && window_) window_->pace();
    for (const ShellEvent& e : events_->poll()) {
      if (e.kind == ShellEvent::Kind::Background) {
        session_.background();
        windowAway_ = true;
      }
      if (e.kind == ShellEvent::Kind::Foreground) {
        session_.foreground();
        windowAway_ = false;
      }
      if (e.kind == ShellEvent::Kind::Redraw) {
        session_.spoilWindow();
        session_.followDrawableSize();  // as the live loop does: a resize may cross between sets
      }
    }
  }
  session_.tick(kFrame);
  if (window_ && session_.director().isAnimating()) {
    if (session_.takeDrawnFrame())
      window_->present();
    else
      window_->pace();
  }
}

void ScriptDriver::touch(engine::TouchPhase phase, int finger, engine::Vec2 grid) {
  session_.queueTouch(phase, finger, session_.grid().toScene(grid));
  step();
}

void ScriptDriver::frames(long long count) {
  for (long long i = 0; i < count && !quitRequested(); ++i) step();
}

bool ScriptDriver::shot(const std::string& name, std::string* error) {
  std::string dir = shotsDir_;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  // "shot a.png" means a.png; "shot a" means a.png too.
  const bool named = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
  const std::string path = dir + name + (named ? "" : ".png");
  // Written to a new file of its own, then renamed over the name: a link already in the folder is
  // replaced, never written through (mkstemp creates, it does not follow). Names that start with
  // '.' are not plain shot names, so the file in progress cannot meet a shot.
  std::string temp = dir + "." + name + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const mode_t mask = ::umask(0);  // mkstemp makes 0600; a shot is readable as before
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  if (!session_.writeShot(temp, error)) {
    ::unlink(temp.c_str());
    const std::string said = "cannot write " + temp;
    if (error && error->rfind(said, 0) == 0) error->replace(0, said.size(), "cannot write " + path);
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::string ScriptDriver::dump() {
  return session_.dump();
}
std::string ScriptDriver::memory() {
  return MemoryReport::now(session_.director().textures()).line();
}
void ScriptDriver::background() {
  session_.background();
}
void ScriptDriver::foreground() {
  session_.foreground();
}
void ScriptDriver::print(std::string_view line) {
  session_.print(line);
}
void ScriptDriver::flush() {
  session_.flush();
}
bool ScriptDriver::outOfMemory() const {
  return session_.outOfMemory();
}
bool ScriptDriver::quitRequested() const {
  return events_ && events_->quitRequested();
}

}  // namespace platform

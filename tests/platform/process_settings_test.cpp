// The desktop bus: where none is known the game says there is none, so that SDL's video start forks
// no autolaunch helper from a threaded process; a bus that is known is left alone.
#include "platform/desktop/process_settings.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "temp_dir.h"

namespace platform {
namespace {

// Sets or unsets a variable for one test, then puts back what was there.
class EnvVar {
 public:
  // The old value is copied before the change, as setenv may invalidate the pointer that getenv
  // returned. No value removes the variable, while an empty string sets it to empty.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would put the old value back a second time, perhaps over a later change.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Tells a variable that is absent from one that is empty, which comes back as "".
std::string busAddress() {
  const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return a ? a : "(unset)";
}

// What XDG_RUNTIME_DIR offers: not set at all, a folder with nothing in it, or a folder whose
// "bus" is a real socket or a plain file.
enum class Runtime { None, Empty, WithBusSocket, WithBusFile };

TEST(BusAutolaunch, IsDisabledOnlyWhereNoSessionBusIsKnown) {
  struct Case {
    const char* what;
    std::optional<std::string> address;
    Runtime runtime;
    bool disabled;
    const char* after;
  };
  // The first case has an empty runtime folder, so the address alone must be enough to leave
  // things as they are. The last two differ only in the kind of file found, so its mere existence
  // must not count.
  const Case cases[] = {
      {"a bus address is given", std::string("unix:path=/run/user/1000/bus"), Runtime::Empty, false,
       "unix:path=/run/user/1000/bus"},
      {"no address, no runtime folder", std::nullopt, Runtime::None, true, "disabled:"},
      {"an empty address, no runtime folder", std::string(""), Runtime::None, true, "disabled:"},
      {"no address, a runtime folder without a bus", std::nullopt, Runtime::Empty, true, "disabled:"},
      {"no address, a plain file where the bus would be", std::nullopt, Runtime::WithBusFile, true,
       "disabled:"},
      {"no address, the user's bus socket in the runtime folder", std::nullopt, Runtime::WithBusSocket, false,
       "(unset)"},
  };
  for (const Case& c : cases) {
    testing::TempDir runtime;
    if (c.runtime == Runtime::WithBusFile) std::ofstream(runtime.file("bus")) << "not a socket";
    int sock = -1;
    if (c.runtime == Runtime::WithBusSocket) {
      sock = socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(sock, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      const std::string path = runtime.file("bus");
      // sun_path is a short fixed array and must also hold the closing zero, hence strictly less.
      ASSERT_LT(path.size(), sizeof(addr.sun_path)) << path;
      std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
      // Binding creates the socket file in the folder. Nothing listens on it, so the case must
      // pass without a connection.
      ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0) << path;
    }
    {
      // Both variables are restored at the end of this inner block, so the result has to be read
      // inside it, while the folder and the socket still exist.
      const EnvVar address("DBUS_SESSION_BUS_ADDRESS", c.address);
      const EnvVar dir("XDG_RUNTIME_DIR", c.runtime == Runtime::None
                                              ? std::nullopt
                                              : std::optional<std::string>(runtime.path()));
      EXPECT_EQ(disableBusAutolaunch(), c.disabled) << c.what;
      EXPECT_EQ(busAddress(), c.after) << c.what;
    }
    if (sock >= 0) close(sock);
  }
}

}  // namespace
}  // namespace platform

// The application base class the game derives from, and the view the director draws into.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

// Bit counts of the GL context the app asks for.
struct GLContextAttrs {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The platform shell calls these; one application object lives for the whole process.
class Application {
 public:
  virtual ~Application() = default;
  // Asked before the view exists.
  virtual GLContextAttrs glContextAttrs() const { return {}; }
  // The app has finished launching; the director is ready. Returns whether launching succeeded.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
};

// The drawing surface, known by name. Its frame size is the platform's visible size.
class GLView {
 public:
  explicit GLView(std::string name, Size frameSize = {}) : name_(std::move(name)), frameSize_(frameSize) {}
  // A view of the platform's current frame size (the director's, when one is running).
  static std::unique_ptr<GLView> create(const std::string& name);
  const std::string& name() const { return name_; }
  Size frameSize() const { return frameSize_; }
  void setFrameSize(Size s) { frameSize_ = s; }

 private:
  std::string name_;
  Size frameSize_;
};

}  // namespace engine

// The probe game's application object: launches stage 1 with looping music, and pauses and resumes
// like the real game does.
#pragma once

#include "engine/application.h"

namespace probe {

class ProbeApp final : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace probe

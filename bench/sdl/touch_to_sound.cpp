// Touch to sound: rapid taps as real SDL finger events through the shell's window loop into the drum
// stage's free jam, and the delay from each finger-down event to the Mix_PlayChannel call of its
// pad's effect; also the mixer buffer SDL obtained.
//
//   touch_to_sound [--taps N] [--interval-ms M] [--each]
//
// Needs a display (xvfb-run -a). Prints "key value" lines: buffer_frames, rate_hz, channels, taps,
// plays, the delays by SDL's event timestamp (delay_ms_max, delay_ms_median: SDL_GetTicks, whole
// milliseconds) and by the performance counter read when the event was pushed (delay_us_max,
// delay_us_median), and frame_us_median, the loop's frame period over the taps (a delay under one
// period plus a frame's work means no touch waited for a later frame).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "app/globals.h"
#include "engine/headless/plain_files.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_audio.h"
#include "platform/desktop/process_settings.h"
#include "platform/live_loop.h"
#include "platform/session.h"
#include "platform/window.h"
#include "platform/window_events.h"
#include "scenes/drum/drumview.h"
#include "stats.h"

namespace {

using bench::median;

constexpr float kFrame = 1.0f / 60;

struct Tap {
  Uint32 timestamp = 0;  // SDL's, as the event carries it
  Uint64 pushed = 0;     // performance counter at the push
};

struct Play {
  Uint32 ticks;
  Uint64 counter;
};

// The performance counter at every frame's node updates (the frame loop's thread only).
class FrameTimes : public engine::Node {
 public:
  FrameTimes() {
    scheduleUpdate();
    at.reserve(1 << 16);
  }
  void update(float) override { at.push_back(SDL_GetPerformanceCounter()); }
  std::vector<Uint64> at;
};

struct Recorder {
  std::vector<Play> plays;
  static void observe(void* self, int /*channel*/) {
    static_cast<Recorder*>(self)->plays.push_back({SDL_GetTicks(), SDL_GetPerformanceCounter()});
  }
};

std::atomic<int> mixedFrames{0};
void postMix(void* /*udata*/, Uint8* /*stream*/, int len) {
  // The mixer fills one device buffer per call: its length is the buffer obtained.
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  const int bytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (bytes > 0) mixedFrames = len / bytes;
}

}  // namespace

int main(int argc, char** argv) {
  int taps = 120, intervalMs = 40;
  bool each = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--each")) each = true;
    if (i + 1 == argc) break;
    if (!std::strcmp(argv[i], "--taps")) taps = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--interval-ms")) intervalMs = std::atoi(argv[i + 1]);
  }
  platform::applyProcessSettings();
  // The speakers of a machine without any: SDL's dummy driver plays in real time, in silence.
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  platform::Window::Settings ws;
  ws.title = "touch to sound";
  std::string error;
  auto window = platform::Window::open(ws, &error);
  if (!window) {
    std::fprintf(stderr, "touch_to_sound: %s\n", error.c_str());
    return 1;
  }
  engine::headless::PlainFiles files;
  platform::Session::Config config;
  config.assetDir = LUMARINE_ASSET_DIR;
  config.files = &files;
  config.speakers = true;
  config.windowRenderer = window->renderer();
  config.out = nullptr;
  platform::Session session(config, std::make_unique<game_app>());
  if (!session.launch()) return 1;
  engine::sdl::SdlAudio& speakers = *session.speakers();
  if (!speakers.hasDevice()) {
    std::fprintf(stderr, "touch_to_sound: no audio device\n");
    return 1;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  Mix_SetPostMix(postMix, nullptr);

  window->show();
  platform::WindowEvents events(*window, config.visible);
  // The free jam, open and running, with a frame counter on stage.
  lockfreejam = 1;
  session.director().replaceScene(drumview::createScene());
  // Presented, as the live loop does: the driver's first draws of the stage happen here, not in the
  // first tap's frame.
  auto step = [&](int n) {
    for (int i = 0; i < n; ++i) {
      session.tick(kFrame);
      if (session.takeDrawnFrame()) window->present();
    }
  };
  step(60);
  auto* drum = dynamic_cast<drumview*>(session.director().runningScene()->children().front().get());
  if (!drum) {
    std::fprintf(stderr, "touch_to_sound: the drum stage is not on screen\n");
    return 1;
  }
  const engine::Vec2 entry = drum->freejam_btn->sceneBoundingBox().origin;
  session.queueTouch(engine::TouchPhase::Began, 1, entry);
  session.queueTouch(engine::TouchPhase::Ended, 1, entry);
  step(90);
  if (!drum->isScheduled(&drumview::freejammethod)) {
    std::fprintf(stderr, "touch_to_sound: the free jam did not start\n");
    return 1;
  }
  FrameTimes* frames = session.director().runningScene()->addChild(std::make_unique<FrameTimes>());
  events.poll();

  // Each pad's middle as a point of the window, 0..1 from the top left (the window shows the scene
  // pixel for pixel at its design size).
  std::vector<engine::Vec2> pads;
  for (const engine::Sprite* p :
       {drum->pad_f, drum->pad_g, drum->pad_d, drum->pad_s, drum->pad_x, drum->pad_z}) {
    const engine::Rect r = p->sceneBoundingBox();
    pads.push_back({(r.minX() + r.size.width / 2) / config.visible.width,
                    1 - (r.minY() + r.size.height / 2) / config.visible.height});
  }

  Recorder recorder;
  recorder.plays.reserve(static_cast<std::size_t>(taps));
  speakers.setPlayObserver(&Recorder::observe, &recorder);
  std::vector<Tap> sent(static_cast<std::size_t>(taps));
  std::thread tapper([&] {
    SDL_Delay(200);
    for (int i = 0; i < taps; ++i) {
      const engine::Vec2 at = pads[static_cast<std::size_t>(i) % pads.size()];
      SDL_Event e{};
      e.type = SDL_FINGERDOWN;
      e.tfinger.touchId = 7;
      e.tfinger.fingerId = i;
      e.tfinger.x = at.x;
      e.tfinger.y = at.y;
      Tap& t = sent[static_cast<std::size_t>(i)];
      t.pushed = SDL_GetPerformanceCounter();
      SDL_PushEvent(&e);  // stamps e.common.timestamp
      t.timestamp = e.common.timestamp;
      SDL_Delay(static_cast<Uint32>(intervalMs / 2));
      e.type = SDL_FINGERUP;
      SDL_PushEvent(&e);
      SDL_Delay(static_cast<Uint32>(intervalMs - intervalMs / 2));
    }
    SDL_Delay(200);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  platform::LiveLoop(session, *window, events).run();
  tapper.join();
  speakers.setPlayObserver(nullptr, nullptr);

  std::vector<double> ms, us;
  const double perUs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  const std::size_t n = std::min(sent.size(), recorder.plays.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Play& p = recorder.plays[i];
    ms.push_back(static_cast<double>(p.ticks - sent[i].timestamp));
    us.push_back(static_cast<double>(p.counter - sent[i].pushed) / perUs);
    if (each) std::printf("tap %zu %.0f ms %.0f us\n", i, ms.back(), us.back());
  }
  std::printf("buffer_frames %d\nrequested_frames %d\nrate_hz %d\nchannels %d\n", mixedFrames.load(),
              engine::sdl::SdlAudio::kBufferFrames, freq, channels);
  std::printf("taps %d\nplays %zu\n", taps, recorder.plays.size());
  std::printf("delay_ms_max %.0f\ndelay_ms_median %.1f\n",
              ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()), median(ms));
  std::vector<double> period;
  for (std::size_t i = 1; i < frames->at.size(); ++i)
    period.push_back(static_cast<double>(frames->at[i] - frames->at[i - 1]) / perUs);
  std::printf("delay_us_max %.0f\ndelay_us_median %.0f\nframe_us_median %.0f\n",
              us.empty() ? 0 : *std::max_element(us.begin(), us.end()), median(us), median(period));
  SDL_Quit();
  return recorder.plays.size() == sent.size() ? 0 : 1;
}

// The plain SDL program foreground idle is measured against: a window of the game's size whose
// renderer clears and presents a frame 60 times a second (paced as the game's loop paces itself),
// until it is closed or sent SIGTERM.
#include <SDL.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare idle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768, 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  const Uint64 frame = SDL_GetPerformanceFrequency() / 60;
  Uint64 last = 0;
  for (bool quit = false; !quit;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
    SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Under Xvfb the renderer reports vsync that the display does not give: hold 60 a second.
    const Uint64 now = SDL_GetPerformanceCounter();
    if (last && now - last < frame)
      SDL_Delay(static_cast<Uint32>((frame - (now - last)) * 1000 / SDL_GetPerformanceFrequency()));
    last = SDL_GetPerformanceCounter();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

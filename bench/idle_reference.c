// The idle benchmark's reference: what a developer using SDL would write for an idle game
// screen. An 800 x 600 window whose renderer presents a blank frame 50 times a second, paced
// with the clock, until the window is closed.
#include <SDL.h>

#include <stdio.h>

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        fprintf(stderr, "idle_reference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("idle reference", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 800, 600, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    if (!renderer) {
        fprintf(stderr, "idle_reference: %s\n", SDL_GetError());
        return 1;
    }
    const Uint32 period_ms = 20;
    Uint32 next = SDL_GetTicks();
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) {
                SDL_DestroyRenderer(renderer);
                SDL_DestroyWindow(window);
                SDL_Quit();
                return 0;
            }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        next += period_ms;
        const Uint32 now = SDL_GetTicks();
        if ((Sint32)(next - now) > 0)
            SDL_Delay(next - now);
        else
            next = now;
    }
}

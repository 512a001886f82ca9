#pragma once
#include <SDL.h>

// State shared by the SDL parts of the platform layer.
namespace platform {
struct SdlState {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int modeWidth = 0, modeHeight = 0;
};
SdlState& Sdl();
// A renderer for the window, accelerated if it can be, else in software; null if neither.
SDL_Renderer* CreateRenderer(SDL_Window* window);
}

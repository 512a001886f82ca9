/*
 * Keeps the mode's frame in a plain pixel vector that callers lock and write into. On unlock it
 * uploads that vector to a streaming texture and presents it through the shared SDL renderer.
 * ScreenOpen builds renderer and texture in order and returns the first step that failed, keeping
 * a renderer already made for the next open. ScreenClose releases both and frees the vector. A
 * test counter can make the next locks fail before any real check runs.
 */
#include "platform/screen.h"
#include "platform/sdl_state.h"
#include "platform/x11_errors.h"

#include <vector>

namespace platform {

namespace {
std::vector<uint32_t> buffer;   // the primary surface: SDL's texture memory is write-only
int failLocks = 0;
bool failLost = false;
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0);
    // Falls back to the software renderer, so a missing accelerated driver still gives a window to
    // draw in.
    return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

ScreenStep ScreenOpen(int width, int height) {
    SdlState& s = Sdl();
    if (!s.videoStarted) return ScreenStep::Device;
    if (!s.window) return ScreenStep::Cooperative;
    if (!s.renderer) s.renderer = CreateRenderer(s.window);
    if (!s.renderer) return ScreenStep::Cooperative;
    // The logical size makes SDL scale and letterbox the frame. A zero or negative size fails here
    // as Mode.
    if (width <= 0 || height <= 0 || SDL_RenderSetLogicalSize(s.renderer, width, height) != 0)
        return ScreenStep::Mode;
    s.modeWidth = width;
    s.modeHeight = height;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!s.texture) return ScreenStep::Surface;
    // The frame's alpha bytes are data, not coverage: copy them, never blend.
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
    // Each open clears the frame to zero. The product is taken in size_t so large modes cannot
    // overflow int.
    buffer.assign(size_t(width) * size_t(height), 0u);
    return ScreenStep::Ok;
}

bool ScreenIsOpen() { return Sdl().texture != nullptr; }

void ScreenClose() {
    SdlState& s = Sdl();
    // With the display gone, destroying would talk to it again; the process is ending.
    if (s.texture && !DisplayLost()) SDL_DestroyTexture(s.texture);
    if (s.renderer && !DisplayLost()) SDL_DestroyRenderer(s.renderer);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.modeWidth = s.modeHeight = 0;
    buffer.clear();
    buffer.shrink_to_fit();
}

LockResult ScreenLock(uint32_t** pixels) {
    // Forced failures come first, so tests see them even when no screen is open.
    if (failLocks > 0) {
        --failLocks;
        return failLost ? LockResult::Lost : LockResult::Busy;
    }
    // After ScreenClose the vector is empty, so a lock reports Busy rather than handing out a
    // stale pointer.
    if (!ScreenIsOpen() || buffer.empty()) return LockResult::Busy;
    *pixels = buffer.data();
    return LockResult::Ok;
}

void ScreenRestore() {}

bool ScreenUnlock() {
    SdlState& s = Sdl();
    if (!s.texture) return false;
    // The pitch is 4 bytes per ARGB pixel, so a 640-wide mode gives 2560 bytes per row.
    SDL_UpdateTexture(s.texture, nullptr, buffer.data(), s.modeWidth * 4);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
    return true;
}

void HideCursor() {
    if (Sdl().videoStarted) SDL_ShowCursor(SDL_DISABLE);
}

void ScreenFailNextLocks(int n, bool lost) {
    failLocks = n;
    failLost = lost;
}

}

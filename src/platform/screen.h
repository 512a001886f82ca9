#pragma once
#include <cstdint>

// The display: a lockable screen buffer of the mode's size, presented scaled into the window
// with its aspect kept (black borders), nearest pixel.
namespace platform {

// Set-up steps in order; Open returns the first one that failed, or Ok.
enum class ScreenStep { Ok, Device, Cooperative, Mode, Surface };
ScreenStep ScreenOpen(int width, int height);
void ScreenClose();
bool ScreenIsOpen();

enum class LockResult { Ok, Lost, Busy };
LockResult ScreenLock(uint32_t** pixels);   // the screen buffer (width*height pixels)
void ScreenRestore();
bool ScreenUnlock();                       // uploads and presents
void HideCursor();

// Test seam: the next n lock attempts fail (as lost surfaces when lost is true).
void ScreenFailNextLocks(int n, bool lost);

}

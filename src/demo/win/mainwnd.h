#pragma once
#include <cstdint>

// Window messages, as the window procedure receives them.
enum : unsigned {
    WM_DESTROY = 0x0002,
    WM_QUIT = 0x0012,
    WM_KEYDOWN = 0x0100,
    WM_MOUSEMOVE = 0x0200,
};
enum : unsigned {
    VK_ESCAPE = 0x1B,
    VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6,
    VK_F11 = 0x7A, VK_F12 = 0x7B,
    VK_OTHER = 0xFF,
};
enum : unsigned { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_MBUTTON = 16 };

struct MSG {
    void* hwnd;
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
};

// The last mouse state, set by mouse moves.
class wMouse {
public:
    int x = 0, y = 0, left = 0, middle = 0, right = 0, flags = 0;
};

extern wMouse mouse;
extern void* hWnd;
extern int quit;
extern bool grab;

// The demo's normal end: Escape, a closed window or a quit signal.
const int kQuitExitCode = 3;

void* InitFenetre();
intptr_t WindowProc(void* hWnd, unsigned Msg, uintptr_t wParam, intptr_t lParam);

// The message queue: platform events first become messages, then posted ones follow.
bool PeekMessageA(MSG* msg);
void DispatchMessageA(const MSG* msg);
void PostMessageA(void* hwnd, unsigned msg, uintptr_t wParam, intptr_t lParam);
void PostQuitMessage(int code);

// Dispatches every queued message, as the frame loop does before each frame and the loading
// screen each time it is shown; the quit message sets quit. True when the quit message was among
// them.
bool DrainMessages();

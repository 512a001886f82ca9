/*
 * Emulates a Windows message queue over the platform's events. PeekMessageA turns every pending
 * event into a message at the back of a queue and hands out the front one. DrainMessages passes
 * each message through DispatchMessageA to WindowProc, which keeps the mouse state, sets the grab
 * flag, steers the music, switches tracing, and turns Escape or a closed window into a quit.
 */
#include "demo/win/mainwnd.h"
#include "platform/messagebox.h"
#include "platform/window.h"
#include "utils/trace.h"
#include "zik/zik.h"

#include <cstdio>
#include <deque>

namespace {
// Messages waiting to be handed out, oldest first; messages posted from inside WindowProc join it
// while DrainMessages is still draining, so they are handled in the same call.
std::deque<MSG> posted;
// The one window has no handle of its own on this platform; any non-null value names it.
int windowTag;

// Keys without a case here become VK_OTHER, which WindowProc ignores.
unsigned VirtualKey(platform::Key k) {
    switch (k) {
    case platform::Key::Escape: return VK_ESCAPE;
    case platform::Key::F1: return VK_F1;
    case platform::Key::F2: return VK_F2;
    case platform::Key::F3: return VK_F3;
    case platform::Key::F4: return VK_F4;
    case platform::Key::F5: return VK_F5;
    case platform::Key::F6: return VK_F6;
    case platform::Key::F11: return VK_F11;
    case platform::Key::F12: return VK_F12;
    default: return VK_OTHER;
    }
}
}

namespace {
void WindowFailure(const char* text) {
    std::fprintf(stderr, "Erreur: %s\n", text);
    platform::ErrorBox(text, "Erreur");
}
}

// Returns the address of windowTag, or null when the video or the window could not start, which
// the caller treats as a quit.
void* InitFenetre() {
    db d("InitFenetre");
    platform::InstallQuitSignals(kQuitExitCode);
    switch (platform::VideoStart()) {
    case platform::VideoStartResult::Ok: break;
    case platform::VideoStartResult::NoDisplay:
        // Nothing to show a window or a box on: the display's failure, next, says why in its one
        // line.
        return nullptr;
    case platform::VideoStartResult::Failed:
        WindowFailure("Il y a eu une erreur dans l'enregistrement de la classe");
        return nullptr;
    }
    if (!platform::WindowCreate("Quenmara")) {
        WindowFailure("Il y a eu une erreur lors de la création de la fenêtre");
        return nullptr;
    }
    return &windowTag;
}

void PostMessageA(void* hwnd, unsigned msg, uintptr_t wParam, intptr_t lParam) {
    posted.push_back(MSG{hwnd, msg, wParam, lParam});
}

void PostQuitMessage(int code) { PostMessageA(nullptr, WM_QUIT, uintptr_t(code), 0); }

bool PeekMessageA(MSG* msg) {
    platform::Event e;
    while (platform::PollEvent(e)) {
        switch (e.kind) {
        case platform::Event::KeyDown:
            PostMessageA(hWnd, WM_KEYDOWN, VirtualKey(e.key), 0);
            break;
        case platform::Event::MouseMove:
            // x goes in the low 16 bits and y in the high, each cut to 16 bits: (300, 200) gives
            // 200 * 65536 + 300 = 13107500, which WindowProc splits back.
            PostMessageA(hWnd, WM_MOUSEMOVE, e.buttons,
                         intptr_t((uint32_t(e.x) & 0xFFFF) | ((uint32_t(e.y) & 0xFFFF) << 16)));
            break;
        case platform::Event::Close:
            // A closed window is destroyed; its destroy message ends the loop like Escape.
            PostMessageA(hWnd, WM_DESTROY, 0, 0);
            break;
        }
    }
    if (posted.empty()) return false;
    *msg = posted.front();
    posted.pop_front();
    return true;
}

// Returns true when a WM_QUIT came through, after setting quit.
bool DrainMessages() {
    bool quitMessage = false;
    MSG msg;
    while (PeekMessageA(&msg)) {
        if (msg.message == WM_QUIT) {
            quit = 1;
            quitMessage = true;
        }
        DispatchMessageA(&msg);
    }
    return quitMessage;
}

void DispatchMessageA(const MSG* msg) {
    // WM_QUIT stops here and never reaches WindowProc.
    if (msg->message == WM_QUIT) return;
    WindowProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

intptr_t WindowProc(void* hwnd, unsigned Msg, uintptr_t wParam, intptr_t lParam) {
    (void)hwnd;
    switch (Msg) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_MOUSEMOVE: {
        uint32_t l = uint32_t(lParam);
        mouse.x = int(l & 0xFFFF);
        mouse.y = int((l >> 16) & 0xFFFF);
        // The button fields hold the masked bit, nonzero when pressed, not necessarily 1.
        mouse.left = int(wParam & MK_LBUTTON);
        mouse.middle = int(wParam & MK_MBUTTON);
        mouse.right = int(wParam & MK_RBUTTON);
        mouse.flags = int(wParam);
        return 0;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        // Escape sets quit at once; its destroy message then posts WM_QUIT, which the same drain
        // sees.
        case VK_ESCAPE:
            PostMessageA(hWnd, WM_DESTROY, 0, 0);
            quit = 1;
            break;
        case VK_F1: grab = true; break;
        case VK_F2: zik.KeyBack(); break;
        case VK_F3: zik.KeyForward(); break;
        case VK_F4: zik.KeyJump(22); break;
        case VK_F5: zik.KeyJump(8); break;
        case VK_F11: enable_debug(); break;
        case VK_F12: disable_debug(); break;
        default: break;
        }
        return 0;
    default:
        return 0;
    }
}

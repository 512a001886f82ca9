/*
 * Tests WindowProc by calling it directly on hWnd and checking what it leaves in the globals quit,
 * grab and mouse, and in the message queue. Drain empties the queue first, so each queue check
 * sees only what WindowProc posts.
 */
#include <gtest/gtest.h>

#include "demo/win/mainwnd.h"

namespace {
void Drain() {
    MSG m;
    while (PeekMessageA(&m)) {}
}
}

TEST(Window, EscapeSetsQuitAndPostsDestroyThenQuit) {
    Drain();
    quit = 0;
    WindowProc(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(quit, 1);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m));
    EXPECT_EQ(m.message, WM_DESTROY);
    // Dispatching the WM_DESTROY is what queues the WM_QUIT checked next.
    DispatchMessageA(&m);
    ASSERT_TRUE(PeekMessageA(&m));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_FALSE(PeekMessageA(&m));
    quit = 0;
}

TEST(Window, F1SetsGrabAndMouseMovesFillTheState) {
    grab = false;
    WindowProc(hWnd, WM_KEYDOWN, VK_F1, 0);
    // A second F1 leaves grab true, so F1 sets it rather than toggling it.
    WindowProc(hWnd, WM_KEYDOWN, VK_F1, 0);
    EXPECT_TRUE(grab);
    grab = false;

    // lParam holds y in its high word and x in its low one; each button field keeps its MK_ bit,
    // and flags 17 is MK_LBUTTON (1) plus MK_MBUTTON (16).
    WindowProc(hWnd, WM_MOUSEMOVE, MK_LBUTTON | MK_MBUTTON, (200 << 16) | 300);
    EXPECT_EQ(mouse.x, 300);
    EXPECT_EQ(mouse.y, 200);
    EXPECT_EQ(mouse.left, 1);
    EXPECT_EQ(mouse.middle, 16);
    EXPECT_EQ(mouse.right, 0);
    EXPECT_EQ(mouse.flags, 17);
    WindowProc(hWnd, WM_MOUSEMOVE, MK_RBUTTON, 0);
    EXPECT_EQ(mouse.right, 2);
    EXPECT_EQ(mouse.left, 0);
}

TEST(Window, OtherKeysDoNothing) {
    quit = 0;
    grab = false;
    for (unsigned k : {unsigned(VK_F6), unsigned(VK_F11), unsigned(VK_F12), 0x41u})
        EXPECT_EQ(WindowProc(hWnd, WM_KEYDOWN, k, 0), 0);
    EXPECT_EQ(quit, 0);
    EXPECT_FALSE(grab);
}

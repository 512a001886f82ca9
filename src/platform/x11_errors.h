#pragma once

namespace platform {
// Xlib ends the process on any protocol error it has no handler for. A focus request that races
// the window manager (the window is mapped while the manager starts) fails harmlessly with
// BadMatch; this filter lets that one pass and hands every other error to the previous handler.
// It also takes the loss of the connection to the X server (the server ended or was killed), on
// which Xlib would print its own lines and exit with 1: see SetDisplayLostHandler.
void InstallX11ErrorFilter();

// Called once the connection to the display is lost, with one line saying so; it must not
// return (the program's fatal path). Without one, the line goes to standard error and the
// process ends with the fatal status.
void SetDisplayLostHandler(void (*handler)(const char* text));
// From the loss on: nothing of the platform layer talks to the display again (destroying the
// window or the renderer, hiding the window, a box), since every call would fail again.
bool DisplayLost();

// Whether the X display `name` (null: DISPLAY) answers a connection within millis: Xlib's open
// waits for ever on a server that accepts and never replies (hung, or stopped). The open runs on
// a thread of its own: Answered once it returned (connected, or refused: what follows says
// why), Silent when it still waits at the limit (its thread is left waiting, as the program
// ends then).
enum class DisplayProbe { Answered, Silent };
DisplayProbe ProbeXDisplay(const char* name, int millis);
// The display named never answered: from now on nothing talks to it (DisplayLost), since every
// call, a box's too, would wait on it.
void DisplayNeverAnswered();
}

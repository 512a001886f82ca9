#pragma once

namespace platform {
// Xlib ends the process on any protocol error it has no handler for. A focus request that races
// the window manager (the window is mapped while the manager starts) fails harmlessly with
// BadMatch; this filter lets that one pass and hands every other error to the previous handler.
void InstallX11ErrorFilter();
}

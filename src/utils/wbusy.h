#pragma once

// Long work done while the demo loads (decoding a large image takes seconds) calls BusyWork now
// and then. While the loading screen is up, that reads the window's messages, so Escape and a
// closed window end the load at once rather than when the work is done; otherwise it does
// nothing. The handler answers true when the work should stop (the program is ending): the work
// then gives up what it was making and returns, and the load ends after it.
using BusyHandler = bool (*)();
void SetBusyHandler(BusyHandler handler);   // null: nothing
bool BusyWork();                            // true: stop

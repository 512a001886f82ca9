#pragma once

// Long work done while the demo loads (decoding a large image takes seconds) calls BusyWork now
// and then. While the loading screen is up, that reads the window's messages, so Escape and a
// closed window end the load at once rather than when the work is done; otherwise it does
// nothing. The handler answers true when the work should stop (the program is ending): the work
// then gives up what it was making and returns, and the load ends after it.
using BusyHandler = bool (*)();
void SetBusyHandler(BusyHandler handler);   // null: nothing
bool BusyWork();                            // true: stop

// Work that cannot give up halfway (a packed entry's bytes: every reader would take the half it
// got for a damaged entry) ends the program instead when told to stop: EndBusyWork runs the end
// registered (the demo's: its display closed, the exit status of a quit) and never returns.
// With none registered, the program exits with status 0.
using BusyEnd = void (*)();   // must not return
void SetBusyEnd(BusyEnd end);
[[noreturn]] void EndBusyWork();

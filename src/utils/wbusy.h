#pragma once

// Long work done while the demo loads (decoding a large image takes seconds) calls BusyWork now
// and then. While the loading screen is up, that reads the window's messages, so Escape and a
// closed window end the demo at once rather than when the work is done; otherwise it does
// nothing.
using BusyHandler = void (*)();
void SetBusyHandler(BusyHandler handler);   // null: nothing
void BusyWork();

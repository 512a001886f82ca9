#pragma once

// A quit signal (SIGINT, SIGTERM, SIGHUP) ends the program within a second, whatever the display
// does. The frame loop takes it as a close between two frames, but a frame held in a display
// call (an X server stopped or hung) never gets there, and the way out after it (closing the
// window) may wait on the same server.
namespace platform {

// From now on a quit signal starts a count of half a second on a thread of its own, after which
// the process, if it still runs, ends at once with exitCode (_exit: what it holds is left to the
// system, since releasing it may wait on the display too). The first call starts the thread;
// later calls only change the code.
void ArmQuitWatchdog(int exitCode);

// Called by the quit signals' handler: starts the count when armed. Async-signal-safe.
void QuitWatchdogSignal();

}

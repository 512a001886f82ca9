#pragma once
#include <cstddef>

namespace platform {

// Starts a detached thread that takes no signals: quit signals and continues go to the program's
// own threads, whose handlers expect them there. A name shows in /proc/PID/task/*/comm; a stack
// size of 0 keeps the default. False when the thread could not be started.
bool StartQuietThread(void* (*run)(void*), const char* name = nullptr, size_t stackSize = 0);

}

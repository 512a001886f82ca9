/*
 * Starts a detached thread with every signal blocked. The caller's signal mask is swapped for a
 * full one around pthread_create, so the new thread inherits it, and the caller's own mask is then
 * put back.
 */
#include "platform/quiet_thread.h"

#include <csignal>
#include <pthread.h>

namespace platform {

bool StartQuietThread(void* (*run)(void*), const char* name, size_t stackSize) {
    // The new thread inherits the mask it is created under.
    sigset_t all, was;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &was);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (stackSize) pthread_attr_setstacksize(&attr, stackSize);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attr, run, nullptr) == 0;
    pthread_attr_destroy(&attr);
    pthread_sigmask(SIG_SETMASK, &was, nullptr);
    // The name is set after the mask is restored. Its result is ignored, so a failed name still
    // reports the thread as started.
    if (started && name) pthread_setname_np(thread, name);
    return started;
}

}

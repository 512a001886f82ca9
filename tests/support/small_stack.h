#pragma once
#include <pthread.h>

#include <functional>
#include <stdexcept>

// The stack OnSmallStack gives: a walk that took a call frame for each of thousands of levels
// would overflow it, in any build.
constexpr size_t kSmallStack = 256 * 1024;

// Runs f on a thread of its own whose stack is kSmallStack long, and waits for it to end. f must
// not throw.
inline void OnSmallStack(const std::function<void()>& f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kSmallStack);
    pthread_t thread;
    auto body = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    const int failed = pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&f));
    pthread_attr_destroy(&attr);
    if (failed) throw std::runtime_error("no thread for OnSmallStack");
    pthread_join(thread, nullptr);
}

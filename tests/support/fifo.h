#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <string>
#include <thread>

// A named pipe (FIFO) that nothing writes to: a reader that opens it the usual way waits for a
// writer for ever. path is relative to the working folder; the folder is made by the caller.
inline bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

// Runs f, which must not wait on the FIFO at fifo, and gives back what it threw, if anything.
// Should f still be running after a while (it opened the FIFO and waits for a writer), the FIFO
// gets a writer that leaves again at once, so f reads an empty file and ends: the test then
// fails with waited set instead of hanging the suite. The while only bounds a fault; a run that
// passes never comes near it.
struct GuardedRun {
    bool waited = false;
    std::exception_ptr thrown;
};
inline GuardedRun RunWithoutWaitingOn(const std::string& fifo, const std::function<void()>& f) {
    GuardedRun run;
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&] {
        try {
            f();
        } catch (...) {
            run.thrown = std::current_exception();
        }
        done.set_value();
    });
    if (finished.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        run.waited = true;
        // The open for writing succeeds only once the reader is there; until then the reader may
        // not have reached its open yet.
        while (finished.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
        }
    }
    worker.join();
    return run;
}

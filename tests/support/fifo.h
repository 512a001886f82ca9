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
#include <vector>

// A named pipe (FIFO) that nothing reads or writes: a program that opens it the usual way waits
// for the other end for ever, as a reader for a writer, as a writer for a reader. path is relative
// to the working folder; the folder is made by the caller.
inline bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

// Runs f, which must not wait on any of the FIFOs at fifos, and gives back what it threw, if
// anything. Should f still be running after a while (it opened a FIFO and waits for the other
// end), each FIFO gets both ends until f is done: a waiting reader gets a writer that leaves at
// once (it reads an empty file), a waiting writer gets a reader that takes whatever it writes. f
// then ends, and the test fails with waited set instead of hanging the suite. The while only
// bounds a fault; a run that passes never comes near it.
struct GuardedRun {
    bool waited = false;
    std::exception_ptr thrown;
};
inline GuardedRun RunWithoutWaitingOn(const std::vector<std::string>& fifos, const std::function<void()>& f) {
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
        // Readers held open until f is done, so that a writer never writes into a pipe nobody
        // holds (which would end the test process with SIGPIPE).
        std::vector<int> readers(fifos.size(), -1);
        char sink[4096];
        while (finished.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            for (size_t i = 0; i < fifos.size(); i++) {
                // The open for reading never waits, and lets a writer's open through.
                if (readers[i] < 0) readers[i] = open(fifos[i].c_str(), O_RDONLY | O_NONBLOCK);
                // The open for writing succeeds only once a reader is there (ours, or f that may
                // not have reached its open yet).
                const int w = open(fifos[i].c_str(), O_WRONLY | O_NONBLOCK);
                if (w >= 0) close(w);
                if (readers[i] >= 0)
                    while (read(readers[i], sink, sizeof sink) > 0) {
                    }
            }
        }
        for (int r : readers)
            if (r >= 0) close(r);
    }
    worker.join();
    return run;
}
inline GuardedRun RunWithoutWaitingOn(const char* fifo, const std::function<void()>& f) {
    return RunWithoutWaitingOn(std::vector<std::string>{fifo}, f);
}

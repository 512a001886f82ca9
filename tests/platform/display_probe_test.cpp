#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/x11_errors.h"

namespace {
// A fake X display :N on an abstract Unix socket (where Xlib looks first), under the lock file an
// X server keeps, so that no X server started meanwhile takes the number. How it behaves:
// nothing listens, it hangs up at once, or it accepts and never replies (a hung server).
enum class Fake { NothingListens, HangsUp, NeverReplies };

class FakeDisplay {
public:
    explicit FakeDisplay(Fake how) {
        for (int n = 240; n < 300 && lock_.empty(); n++) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0) continue;
            dprintf(fd, "%10d\n", int(getpid()));
            close(fd);
            lock_ = lock;
            name_ = ":" + std::to_string(n);
        }
        if (lock_.empty() || how == Fake::NothingListens) return;
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const std::string path = "/tmp/.X11-unix/X" + name_.substr(1);
        std::memcpy(a.sun_path + 1, path.c_str(), path.size());   // abstract: a leading zero byte
        const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        if (bind(listener_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(listener_, 16) != 0) {
            close(listener_);
            listener_ = -1;
            return;
        }
        // A hung server leaves the connection in the backlog; one that hangs up takes it and closes it.
        if (how == Fake::HangsUp)
            server_ = std::thread([this] {
                for (int c; (c = accept(listener_, nullptr, nullptr)) >= 0;) close(c);
            });
    }
    ~FakeDisplay() {
        if (listener_ >= 0) {
            shutdown(listener_, SHUT_RDWR);   // ends the accept, and the connections waiting
            close(listener_);
        }
        if (server_.joinable()) server_.join();
        if (!lock_.empty()) unlink(lock_.c_str());
    }
    bool ready(Fake how) const { return !lock_.empty() && (how == Fake::NothingListens || listener_ >= 0); }
    const std::string& name() const { return name_; }

private:
    std::string lock_, name_;
    int listener_ = -1;
    std::thread server_;
};
}

// Opening a display that accepts and never replies would wait for ever: the probe gives up at its
// limit and says so; a display that answers in any way (even by hanging up) or that is not there
// is told at once, so that what follows says why.
TEST(DisplayProbe, ADisplayThatNeverRepliesIsSilentAtTheLimit) {
    using Clock = std::chrono::steady_clock;
    const int limit = 300;
    struct Case {
        const char* what;
        Fake how;
        platform::DisplayProbe probe;
    } cases[] = {
        {"nothing listens", Fake::NothingListens, platform::DisplayProbe::Answered},
        {"hangs up at once", Fake::HangsUp, platform::DisplayProbe::Answered},
        {"accepts and never replies", Fake::NeverReplies, platform::DisplayProbe::Silent},
    };
    for (const Case& c : cases) {
        FakeDisplay display(c.how);
        ASSERT_TRUE(display.ready(c.how)) << c.what << ": no fake display";
        const auto start = Clock::now();
        // Generous: a loaded machine may take long to run the open, never to give up.
        const int given = c.probe == platform::DisplayProbe::Silent ? limit : 20000;
        EXPECT_EQ(platform::ProbeXDisplay(display.name().c_str(), given), c.probe) << c.what;
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (c.probe == platform::DisplayProbe::Silent) {
            EXPECT_GE(took, limit) << c.what;
        }
    }
}

// Every test process keeps what goes to the temporary folder in a scratch folder of its own, under
// the build folder, and removes it whole when it ends. TMPDIR names it, so the processes a test
// starts write there too: a death test's child runs the test again up to its statement and ends
// there, before any cleanup of the test's (its temporary folders, the generated song) can run,
// and its files go with the parent's folder. A process killed outright (ctest's time limit sends
// SIGKILL) removes nothing: the next test process removes the folders of processes that are gone.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
namespace fs = std::filesystem;

const char kScratchVariable[] = "QUENMARA_TEST_SCRATCH";

// Folders are named <pid>.<random>: the process that made one is gone when no process has its id.
bool OwnerGone(const fs::path& folder) {
    const std::string name = folder.filename().string();
    const size_t dot = name.find('.');
    if (dot == 0 || dot == std::string::npos || name.find_first_not_of("0123456789") != dot) return false;
    const pid_t pid = pid_t(std::strtol(name.c_str(), nullptr, 10));
    return kill(pid, 0) != 0 && errno == ESRCH;
}

struct ProcessScratch {
    pid_t owner = 0;
    fs::path path;

    ProcessScratch() {
        // A child of a test process (a death test's) keeps its parent's folder.
        const char* inherited = std::getenv(kScratchVariable);
        std::error_code ec;
        if (inherited && *inherited && fs::is_directory(inherited, ec)) return;
        const fs::path root = fs::path(QUENMARA_BINARY_DIR) / "test-scratch";
        fs::create_directories(root, ec);
        for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (OwnerGone(it->path())) {
                std::error_code ignored;
                fs::remove_all(it->path(), ignored);
            }
        std::string pattern = (root / (std::to_string(getpid()) + ".XXXXXX")).string();
        if (!mkdtemp(pattern.data())) return;   // the system's temporary folder, as before
        path = pattern;
        owner = getpid();
        setenv("TMPDIR", pattern.c_str(), 1);
        setenv(kScratchVariable, pattern.c_str(), 1);
    }

    // Also run by a death test's forked child that ends through exit(): only the owner removes.
    ~ProcessScratch() {
        if (owner != getpid()) return;
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

ProcessScratch scratch;
}

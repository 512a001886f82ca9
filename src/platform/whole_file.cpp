#include "platform/whole_file.h"
#include "platform/files.h"

#include <cerrno>
#include <cinttypes>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A name nobody can guess ahead: 64 random bits.
std::string RandomPart() {
    static uint64_t counter = 0;
    uint64_t r = 0;
    if (getrandom(&r, sizeof r, GRND_NONBLOCK) != ssize_t(sizeof r))
        r = (uint64_t(time(nullptr)) << 20 ^ uint64_t(getpid())) * 0x9E3779B97F4A7C15u + ++counter;
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, r);
    return text;
}

// A new, empty regular file at name, opened for writing; -1 with errno when there is something
// at name already (EEXIST) or the folder refuses it. Exclusive: nothing that stands at name is
// opened, followed or truncated. Without waiting: should the open ever meet a FIFO it returns at
// once, and the descriptor is made blocking again only once it is known to be our new file.
int CreateNew(const std::string& name) {
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int why = errno ? errno : EINVAL;
        close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

}

int (*WholeFile::syncFile)(int fd) = fsync;

WholeFile::WholeFile(const char* name) : path(OsWritePath(name)) {
    // First the process's own name, then random ones: something already at a name (left by a
    // process that was killed, or planted) is passed by, never written through.
    const std::string pid = std::to_string(long(getpid()));
    int fd = -1;
    for (int attempt = 0; attempt < kNameTries && fd < 0; attempt++) {
        temporary = path + "." + pid + (attempt ? "." + RandomPart() : std::string()) + ".tmp";
        fd = CreateNew(temporary);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        temporary.clear();
        return;
    }
    stream = fdopen(fd, "wb");
    if (!stream) {
        const int why = errno;
        close(fd);
        unlink(temporary.c_str());
        errno = why;
    }
}

WholeFile::~WholeFile() { Discard(); }

void WholeFile::Discard() {
    if (!stream) return;
    const int why = errno;
    std::fclose(stream);
    stream = nullptr;
    unlink(temporary.c_str());
    errno = why;
}

bool WholeFile::OnDisk(bool writeOk) {
    if (!stream) return false;
    // A full disk may show only when the buffered bytes go out, or when the system writes them.
    if (!writeOk || std::fflush(stream) != 0 || syncFile(fileno(stream)) != 0) {
        Discard();
        return false;
    }
    return true;
}

bool WholeFile::Rename() {
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    const int why = errno;
    unlink(temporary.c_str());
    errno = why;
    return false;
}

bool WholeFile::Commit(bool writeOk) {
    if (!OnDisk(writeOk)) return false;
    FILE* f = stream;
    stream = nullptr;
    if (std::fclose(f) != 0) {
        const int why = errno;
        unlink(temporary.c_str());
        errno = why;
        return false;
    }
    return Rename();
}

FILE* WholeFile::CommitAndKeep(bool writeOk) {
    if (!OnDisk(writeOk)) return nullptr;
    FILE* f = stream;
    stream = nullptr;
    if (Rename()) return f;
    const int why = errno;
    std::fclose(f);
    errno = why;
    return nullptr;
}

}

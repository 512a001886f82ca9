#include "platform/whole_file.h"
#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

WholeFile::WholeFile(const char* name) : path(OsPath(name)) {
    // One temporary name per process: no other running program writes it. A file left by a
    // process that was killed stays where it is; only a later run that happens to get the same
    // process id writes over it (and then renames or removes it).
    temporary = path + "." + std::to_string(long(getpid())) + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return;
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

bool WholeFile::Commit(bool writeOk) {
    if (!stream) return false;
    // A full disk may show only when the buffered bytes go out, or when the system writes them.
    if (!writeOk || std::fflush(stream) != 0 || fsync(fileno(stream)) != 0) {
        Discard();
        return false;
    }
    FILE* f = stream;
    stream = nullptr;
    if (std::fclose(f) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int why = errno;
        unlink(temporary.c_str());
        errno = why;
        return false;
    }
    return true;
}

}

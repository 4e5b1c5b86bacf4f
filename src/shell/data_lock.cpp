#include "shell/data_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace kestrum {

DataFolderLock::~DataFolderLock() {
    if (Fd >= 0)
        ::close(Fd);
}

DataFolderLock::State DataFolderLock::Take(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = folder / FileName;
    // Nothing is ever written into the file: it needs no room on the disk,
    // and whatever it holds does not matter. The descriptor is closed on exec,
    // so that a program the game starts (the help's browser) never holds it.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return State::Unlockable;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? State::Busy : State::Unlockable;
    }
    if (Fd >= 0)
        ::close(Fd);
    Fd = fd;
    return State::Held;
}

} // namespace kestrum

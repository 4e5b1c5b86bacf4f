// The lock that keeps a second copy of the game off the players' data: an
// exclusive flock on kestrum.lock inside the data folder. The kernel drops
// it when the process ends in any way, so a lock file left behind, of any
// content or none, never keeps anyone out; and two copies that share the
// data folder meet at it whatever else differs between them.
#pragma once

#include <filesystem>

namespace kestrum {

class DataFolderLock {
  public:
    enum class State {
        Held,      // this process holds the lock
        Busy,      // another process holds it
        Unlockable // no lock file could be made or opened (a read-only folder): no lock
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `folder` (made when missing) without waiting.
    State Take(const std::filesystem::path& folder);

    // The lock file's name in the data folder.
    static constexpr const char* FileName = "kestrum.lock";

  private:
    int Fd = -1;
};

} // namespace kestrum

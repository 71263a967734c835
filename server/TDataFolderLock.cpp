/*
 * Creates the data folder, opens its lock file and takes an exclusive, non-blocking flock, which
 * is held through the open descriptor until the destructor closes it. On success this process's id
 * is written into the file. A second instance that is refused reads that id back so its error can
 * name the holder.
 */
#include "TDataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

TDataFolderLock::TDataFolderLock(const std::string& dataDir)
{
    std::filesystem::create_directories(dataDir);
    const std::string path = (std::filesystem::path(dataDir) / FileName).string();
    Fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Fd < 0)
        throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    // The lock goes with the process, also when it is killed: no stale lock.
    if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char holder[32] = {};
        // Read before closing: up to 31 bytes of the holder's id for the message; a failed or
        // empty read just leaves the id out.
        const ssize_t n = ::pread(Fd, holder, sizeof holder - 1, 0);
        ::close(Fd);
        if (error != EWOULDBLOCK)
            throw std::runtime_error("cannot lock the data folder " + dataDir + ": " + std::strerror(error));
        std::string message = "the data folder " + dataDir + " is in use by another brisko-server";
        if (n > 0)
            message += " (process " + std::string(holder, static_cast<std::size_t>(n)) + ")";
        throw std::runtime_error(message + "; stop it first, or give this one a folder of its own");
    }
    const std::string pid = std::to_string(::getpid());
    // Truncated first so that a shorter id leaves no digits of an earlier, longer one; a failed
    // write only loses the id from later messages.
    if (::ftruncate(Fd, 0) == 0)
        (void)!::pwrite(Fd, pid.data(), pid.size(), 0);
}

TDataFolderLock::~TDataFolderLock()
{
    ::close(Fd);
}

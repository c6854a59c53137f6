#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <signal.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine {

namespace {

std::string ErrnoText(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Removes the temporary files of `target` left by processes that are gone (a kill between the
// open and the rename). A process that still runs keeps its own: it may be writing right now.
// Done once per target and process: a new temporary file only stays behind when a process dies.
void RemoveStaleTemporaries(const std::filesystem::path& target,
                            const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        std::lock_guard lock(mutex);
        if (!swept.insert(target.string()).second) {
            return;
        }
    }
    const std::string prefix = target.filename().string() + AtomicFile::Constants::TEMPORARY_MARK;
    std::error_code code;
    std::filesystem::directory_iterator it(folder, code);
    std::vector<std::filesystem::path> stale;
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const auto pid = static_cast<pid_t>(std::stol(digits));
        if (pid == ::getpid() || pid <= 0) {
            continue;
        }
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            stale.push_back(it->path());
        }
    }
    for (const auto& path : stale) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view contents,
                       std::string& error) {
    auto folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot create folder " + folder.string() + ": " + code.message();
        return false;
    }

    RemoveStaleTemporaries(target, folder);
    // The process id keeps two processes sharing a data folder off each other's temporary file.
    auto temporary = target;
    temporary += Constants::TEMPORARY_MARK + std::to_string(::getpid());

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("open temporary file");
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok) {
        error = ErrnoText("write");
    } else if (::fsync(fd) != 0) {
        ok = false;
        error = ErrnoText("fsync");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("close");
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = ErrnoText("rename");
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }

    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        // Best effort: some file systems refuse fsync on a folder; the data itself is safe.
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace Engine

#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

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

    // The process id keeps two processes sharing a data folder off each other's temporary file.
    auto temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid());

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

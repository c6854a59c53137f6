#include "engine/platform/CallRecorder.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/EngineLog.h"
#include "engine/storage/DataFolder.h"

namespace Engine::Platform {

namespace {

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Appends one line. A file that does not end in a line break holds a record cut short (a full
// disk, a kill mid-write): the new record starts on a line of its own so it is not glued to it.
// A file past the size limit is first moved to "<file>.1", replacing the older part.
bool AppendLine(const std::filesystem::path& file, const std::string& text) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 &&
        info.st_size >= static_cast<off_t>(CallRecorder::Constants::MAX_FILE_BYTES)) {
        auto older = file;
        older += CallRecorder::Constants::OLDER_SUFFIX;
        ::rename(file.c_str(), older.c_str());
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
            ok = WriteAll(fd, "\n");
        }
    }
    ok = ok && WriteAll(fd, text + '\n');
    return ::close(fd) == 0 && ok;
}

std::atomic<bool> fileWriting{true};

} // namespace

void CallRecorder::SetFileWriting(bool on) {
    fileWriting = on;
}

bool CallRecorder::FileWriting() {
    return fileWriting;
}

CallRecorder::CallRecorder(std::string sdk) : sdkName(std::move(sdk)) {
}

std::filesystem::path CallRecorder::FilePath() const {
    return DataFolder::Path() / Constants::FOLDER / (sdkName + Constants::EXTENSION);
}

void CallRecorder::Record(std::string_view call, Json arguments) {
    Json line = Json::object();
    line["call"] = std::string(call);
    if (arguments.is_object()) {
        for (auto it = arguments.begin(); it != arguments.end(); ++it) {
            line[it.key()] = it.value();
        }
    }
    const std::string text = line.dump();
    std::lock_guard lock(mutex);
    calls.push_back(std::move(line));
    if (!fileWriting) {
        return;
    }
    std::error_code error;
    const std::filesystem::path file = FilePath();
    std::filesystem::create_directories(file.parent_path(), error);
    if (AppendLine(file, text)) {
        writeFailureReported = false;
    } else if (!writeFailureReported) {
        writeFailureReported = true;
        EngineLog::LogWarning("The " + sdkName + " stand-in cannot write " + file.string());
    }
}

std::vector<Json> CallRecorder::Calls() const {
    std::lock_guard lock(mutex);
    return calls;
}

std::vector<Json> CallRecorder::Calls(std::string_view call) const {
    std::lock_guard lock(mutex);
    std::vector<Json> matching;
    for (const Json& line : calls) {
        if (line.value("call", std::string()) == call) {
            matching.push_back(line);
        }
    }
    return matching;
}

void CallRecorder::Clear() {
    std::lock_guard lock(mutex);
    calls.clear();
}

std::vector<Json> CallRecorder::ReadFile(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        // A line cut short by a full disk or a kill does not parse and is skipped.
        Json line = Json::parse(text, nullptr, false);
        if (!line.is_discarded()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace Engine::Platform

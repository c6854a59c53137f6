#include "engine/platform/CallRecorder.h"

#include <fstream>

#include "engine/core/EngineLog.h"
#include "engine/storage/DataFolder.h"

namespace Engine::Platform {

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
    std::error_code error;
    const std::filesystem::path file = FilePath();
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::app);
    out << text << '\n';
    if (!out && !writeFailureReported) {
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
        if (!text.empty()) {
            lines.push_back(Json::parse(text, nullptr, false));
        }
    }
    return lines;
}

} // namespace Engine::Platform

/*
 * Turns resource paths into files under two root folders and reads them as text, bytes or JSON.
 * Each lookup goes through Resolve, which asks for the roots anew, so a changed root or
 * environment variable takes effect from the next call on and nothing is cached. LoadJson goes
 * through ParseResource, which builds on LoadText and so on Resolve. The two explicit roots are
 * the only shared state, guarded by one mutex.
 */
#include "engine/core/Resources.h"

#include "engine/core/EngineLog.h"
#include "engine/text/JsonNesting.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#ifndef TOLV_DEFAULT_RESOURCES_DIR
// Used when the build defines no folder; being relative, it is looked up from the working
// directory.
#define TOLV_DEFAULT_RESOURCES_DIR "resources"
#endif
#ifndef TOLV_DEFAULT_GENERATED_RESOURCES_DIR
#define TOLV_DEFAULT_GENERATED_RESOURCES_DIR "generated/resources"
#endif

namespace Engine {

namespace {

std::mutex rootMutex;
std::filesystem::path explicitRoot;
std::filesystem::path explicitGeneratedRoot;

// Takes the explicit root by reference so that it is read only under the lock. The mutex is not
// recursive, so callers must not hold it.
std::filesystem::path ChooseRoot(const std::filesystem::path& explicitChoice,
                                 std::string_view variable, const char* fallback) {
    {
        std::lock_guard lock(rootMutex);
        if (!explicitChoice.empty()) {
            return explicitChoice;
        }
    }
    // A variable set to the empty string counts as unset.
    if (const char* fromEnvironment = std::getenv(std::string(variable).c_str());
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return fallback;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    // Binary mode keeps line endings and bytes untouched, which LoadBytes relies on.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    return std::move(text).str();
}

template <class Json>
std::optional<Json> ParseResource(std::string_view resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        return std::nullopt;
    }
    // Checked before parsing, so text nested too deeply never reaches the parser.
    if (JsonNesting::FindTooDeep(*text)) {
        EngineLog::LogError("Resource \"" + std::string(resourcePath) +
                            "\" is not valid JSON: " + std::string(JsonNesting::TOO_DEEP_MESSAGE));
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const std::exception& e) {
        EngineLog::LogError("Resource \"" + std::string(resourcePath) +
                            "\" is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

} // namespace

std::filesystem::path Resources::Root() {
    return ChooseRoot(explicitRoot, Constants::ROOT_VARIABLE, TOLV_DEFAULT_RESOURCES_DIR);
}

void Resources::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(rootMutex);
    explicitRoot = std::move(root);
}

std::filesystem::path Resources::GeneratedRoot() {
    return ChooseRoot(explicitGeneratedRoot, Constants::GENERATED_ROOT_VARIABLE,
                      TOLV_DEFAULT_GENERATED_RESOURCES_DIR);
}

void Resources::SetGeneratedRoot(std::filesystem::path root) {
    std::lock_guard lock(rootMutex);
    explicitGeneratedRoot = std::move(root);
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath,
                                                        std::string_view extension) {
    if (resourcePath.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path relative{std::string(resourcePath)};
    // Joining a rooted path with / would discard the root folder and use that path instead.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        // Compares whole components: "a..b" passes, while "Data/../Index" is refused although it
        // stays inside the root.
        if (part == "..") {
            return std::nullopt;
        }
    }
    std::filesystem::path file = Root() / relative;
    // Appends instead of replacing an extension: "Data/v1.2" becomes "Data/v1.2.json", not
    // "Data/v1.json".
    file += std::string(extension);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        std::filesystem::path generated = GeneratedRoot() / relative;
        generated += std::string(extension);
        if (std::filesystem::is_regular_file(generated, error)) {
            return generated;
        }
    }
    return file;
}

bool Resources::Exists(std::string_view resourcePath, std::string_view extension) {
    auto file = Resolve(resourcePath, extension);
    std::error_code error;
    // Resolve also returns a path when neither root has the file, so the check is repeated here.
    return file && std::filesystem::is_regular_file(*file, error);
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath,
                                               std::string_view extension) {
    auto file = Resolve(resourcePath, extension);
    return file ? ReadFile(*file) : std::nullopt;
}

std::optional<std::string> Resources::LoadBytes(std::string_view resourcePath,
                                                std::string_view extension) {
    return LoadText(resourcePath, extension);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath) {
    return ParseResource<nlohmann::json>(resourcePath);
}

} // namespace Engine

#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Files shipped with the game, found by resource path under the resources root: "Data/Index"
/// is <root>/Data/Index.json, and so on; the caller names the extension for its kind.
/// The root is, in order of precedence: the one given to SetRoot, the TOLV_RESOURCES_DIR
/// environment variable, the checkout's resources/ folder.
/// Resources made by build-time tools (sprite atlases, synthesised sounds) live under a second
/// root, searched when the primary root has no such file: the one given to SetGeneratedRoot, the
/// TOLV_GENERATED_RESOURCES_DIR environment variable, or the build's generated/resources/ folder.
/// A resource that is not there is reported as absent (nullopt), never thrown. Paths that leave
/// the root (absolute, or with "..") are absent too.
class Resources {
public:
    class Constants {
    public:
        static constexpr std::string_view JSON_EXTENSION = ".json";
        static constexpr std::string_view ROOT_VARIABLE = "TOLV_RESOURCES_DIR";
        static constexpr std::string_view GENERATED_ROOT_VARIABLE = "TOLV_GENERATED_RESOURCES_DIR";
    };

    static std::filesystem::path Root();
    /// Sets the root (tests point it at a folder of their own); an empty path restores the default.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path GeneratedRoot();
    /// Sets the root of generated resources; an empty path restores the default.
    static void SetGeneratedRoot(std::filesystem::path root);

    /// The file of a resource path, or nullopt when the path is not a valid resource path: the
    /// file under the primary root when it exists there, else the generated one when that exists,
    /// else where it would be under the primary root.
    static std::optional<std::filesystem::path>
    Resolve(std::string_view resourcePath, std::string_view extension = Constants::JSON_EXTENSION);

    static bool Exists(std::string_view resourcePath,
                       std::string_view extension = Constants::JSON_EXTENSION);

    /// The whole text of the resource, or nullopt when there is none.
    static std::optional<std::string>
    LoadText(std::string_view resourcePath, std::string_view extension = Constants::JSON_EXTENSION);

    /// The bytes of a binary resource (sounds, images), or nullopt when there is none.
    static std::optional<std::string> LoadBytes(std::string_view resourcePath,
                                                std::string_view extension);

    /// The resource read as JSON, or nullopt when it is absent. A file that is not valid JSON is
    /// logged as an error and reported as absent.
    /// (Documents that keep their members in file order: engine/records/JsonResource.h.)
    static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath);
};

} // namespace Engine

/*
 * Checks which folder is chosen for app data and that it is created with its parents. The choice
 * rests on process-wide state, namely an override, an app id and environment variables, so the
 * tests put back what they changed before the next one runs.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Application.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Engine::DataFolder;

/// Sets or clears one environment variable for the life of the object, then puts it back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* variableName, const char* value) : name(variableName) {
        // A later setenv may invalidate the pointer getenv returns, so the text is copied before
        // Apply runs.
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        Apply(value);
    }
    // A variable that was unset is cleared again, while one that held empty text gets its empty
    // text back.
    ~ScopedEnvironment() { Apply(previous ? previous->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const char* value) {
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }
    // Only the pointer is kept, so the name must outlive this object.
    const char* name;
    std::optional<std::string> previous;
};

// Null leaves a variable unset, which is a different case from the empty string, a variable set to
// nothing.
struct FolderCase {
    const char* description;
    const char* overridePath;
    const char* tolvDataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected; // "<id>" stands for the app id
};

std::filesystem::path WithAppId(std::string path) {
    auto at = path.find("<id>");
    if (at != std::string::npos) {
        path.replace(at, 4, DataFolder::AppId());
    }
    return path;
}

TEST(DataFolder, ResolvesByPrecedence) {
    const FolderCase cases[] = {
        {"override wins over everything", "/flag/dir", "/env/dir", "/xdg", "/home/p", "/flag/dir"},
        {"environment wins over XDG", nullptr, "/env/dir", "/xdg", "/home/p", "/env/dir"},
        {"XDG data home plus app id", nullptr, nullptr, "/xdg", "/home/p", "/xdg/<id>"},
        {"empty environment value is ignored", nullptr, "", "/xdg", "/home/p", "/xdg/<id>"},
        {"home fallback without XDG", nullptr, nullptr, nullptr, "/home/p",
         "/home/p/.local/share/<id>"},
        {"relative XDG is ignored", nullptr, nullptr, "rel/xdg", "/home/p",
         "/home/p/.local/share/<id>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        ScopedEnvironment tolv(DataFolder::Constants::ENVIRONMENT_VARIABLE, c.tolvDataDir);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnvironment home("HOME", c.home);
        // An empty path takes the override away, so the lower ranks get their turn.
        DataFolder::SetOverride(c.overridePath ? c.overridePath : "");
        EXPECT_EQ(DataFolder::Path(), WithAppId(c.expected));
        // A leftover override would outrank the environment in whatever test runs next.
        DataFolder::SetOverride({});
    }
}

TEST(DataFolder, AppIdNamesTheSubFolder) {
    ScopedEnvironment tolv(DataFolder::Constants::ENVIRONMENT_VARIABLE, nullptr);
    ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg");
    DataFolder::SetAppId("com.example.town");
    EXPECT_EQ(DataFolder::Path(), std::filesystem::path("/xdg/com.example.town"));
    // An empty id brings back the bundle id, which also undoes the change above for later tests.
    DataFolder::SetAppId("");
    EXPECT_EQ(DataFolder::AppId(), Engine::Application::GetInfo().bundleId);
}

TEST(DataFolder, EnsureCreatesMissingParents) {
    const Engine::Testing::TempFolder folder("tolv-folder");
    const auto& root = folder.Path();
    // Neither a nor b exists yet, so Ensure has two levels to make.
    DataFolder::SetOverride(root / "a" / "b");
    EXPECT_EQ(DataFolder::Ensure(), root / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    DataFolder::SetOverride({});
}

} // namespace

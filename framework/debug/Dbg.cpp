#include "framework/debug/Dbg.h"

#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "framework/debug/StringLoggingExtensions.h"

#include <cctype>
#include <mutex>
#include <set>
#include <vector>

namespace Tolv::Framework::Utils {

namespace {

// A signature cannot tell a namespace from a class, so the namespaces of the program are named:
// here those of the language, the test library, the engine and the framework; every higher layer
// registers its own when it starts (Dbg::RegisterNamespace). A free function in one of them has no
// calling class.
std::mutex namespaceMutex;
using NamespaceSet = std::set<std::string, std::less<>>;

NamespaceSet BuiltInNamespaces() {
    return NamespaceSet{"{anonymous}", "(anonymous namespace)",
                        "std",         "testing",
                        "internal",    "detail",
                        "Detail",      "Testing",
                        "Engine",      "Ecs",
                        "Http",        "Math",
                        "Tolv",        "Framework",
                        "Services",    "Utils",
                        "Core",        "MainLoop",
                        "Persistence", "Notion",
                        "TolvScript",  "EntityUtilities"};
}

NamespaceSet& KnownNamespaces() {
    static NamespaceSet names = BuiltInNamespaces();
    return names;
}

bool IsKnownNamespace(std::string_view name) {
    std::lock_guard lock(namespaceMutex);
    const auto& names = KnownNamespaces();
    return names.find(name) != names.end();
}

bool StartsWithWord(std::string_view text, std::size_t at, std::string_view word) {
    if (text.substr(at, word.size()) != word) {
        return false;
    }
    const bool startOk =
        at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
    const std::size_t end = at + word.size();
    const bool endOk = end >= text.size() ||
                       !(std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_');
    return startOk && endOk;
}

// The qualified function name of a signature, without its return type and its parameters:
// "void Tolv::SaveService::Save(int) const" gives "Tolv::SaveService::Save"; an operator gives
// its scope followed by "::".
std::string_view QualifiedName(std::string_view signature) {
    if (auto with = signature.rfind(" [with "); with != std::string_view::npos) {
        signature = signature.substr(0, with);
    }
    int angle = 0;
    int paren = 0;
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        if (paren == 0 && angle == 0 && StartsWithWord(signature, i, "operator")) {
            return signature.substr(nameStart, i - nameStart);
        }
        if (c == '(') {
            if (angle == 0 && paren == 0) {
                return signature.substr(nameStart, i - nameStart);
            }
            ++paren;
        } else if (c == ')') {
            paren = paren > 0 ? paren - 1 : 0;
        } else if (paren == 0 && c == '<') {
            ++angle;
        } else if (paren == 0 && c == '>') {
            angle = angle > 0 ? angle - 1 : 0;
        } else if (c == ' ' && angle == 0 && paren == 0) {
            // Everything before a top-level blank is the return type or a specifier.
            nameStart = i + 1;
        }
    }
    return signature.substr(nameStart);
}

std::vector<std::string_view> SplitScopes(std::string_view name) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if ((c == '>' || c == ')') && depth > 0) {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            parts.push_back(name.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    parts.push_back(name.substr(start));
    return parts;
}

std::string_view WithoutTemplateArguments(std::string_view name) {
    const auto open = name.find('<');
    return open == std::string_view::npos ? name : name.substr(0, open);
}

} // namespace

std::string Dbg::ClassNameFromSignature(std::string_view signature) {
    const std::string_view qualified = QualifiedName(signature);
    std::vector<std::string_view> parts = SplitScopes(qualified);
    // The last part is the function itself (empty for an operator); the one before it, if any,
    // declares it.
    if (parts.size() < 2) {
        return {};
    }
    const std::string_view owner = WithoutTemplateArguments(parts[parts.size() - 2]);
    // A class may share its name with the namespace that holds it (Notion::Notion): a known
    // namespace name repeated right after itself is the class.
    const bool repeatsItsNamespace =
        parts.size() >= 3 && WithoutTemplateArguments(parts[parts.size() - 3]) == owner;
    if (owner.empty() || (IsKnownNamespace(owner) && !repeatsItsNamespace)) {
        return {};
    }
    return std::string(owner);
}

void Dbg::Reset() {
    SetLoggable(false);
    std::lock_guard lock(namespaceMutex);
    KnownNamespaces() = BuiltInNamespaces();
}

void Dbg::RegisterNamespace(std::string_view name) {
    std::lock_guard lock(namespaceMutex);
    KnownNamespaces().emplace(name);
}

std::string Dbg::CurrentClass(std::source_location caller) {
    const std::string_view signature = caller.function_name();
    if (signature.empty()) {
        return "[NoClass]";
    }
    // Built by appending: GCC 12 at -O3 misreads "[" + text + "]" as an overlapping copy.
    std::string bracketed(1, '[');
    bracketed.append(ClassNameFromSignature(signature)).push_back(']');
    return bracketed;
}

std::string Dbg::FormatLine(std::string_view bracketedClass, std::string_view message) {
    std::string line(1, '[');
    line.append(std::to_string(Engine::Time::FrameCount()))
        .append("] ")
        .append(bracketedClass)
        .append(message);
    return line;
}

std::string Dbg::BuildLine(const std::string& message, const std::source_location& caller) {
    return FormatLine(CurrentClass(caller), message);
}

std::string Dbg::Color(const std::string& line, std::string_view color) {
    return StringLoggingExtensions::Colored(line, color);
}

void Dbg::Write(Level level, std::string line) {
    switch (level) {
    case Level::Log:
        Engine::EngineLog::Log(std::move(line));
        break;
    case Level::Warning:
        Engine::EngineLog::LogWarning(std::move(line));
        break;
    case Level::Error:
        Engine::EngineLog::LogError(std::move(line));
        break;
    }
}

} // namespace Tolv::Framework::Utils

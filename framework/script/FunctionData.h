#pragma once
// The context of one execution run: every function of the run (nested calls included) sees the
// same seed and flags and adds to the same return data.

#include <any>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/script/ScriptResult.h"
#include "framework/script/TolvScriptException.h"

namespace Tolv::Framework::Utils::TolvScript {

class FunctionData {
public:
    // When present, random functions draw from the engine's random source freshly initialised
    // with it, and put the source back afterwards.
    std::optional<int> seed;
    // Functions with an effect on game state change nothing and still record their return data.
    bool isSandbox = false;
    // Where the run comes from ("shop" for the rewards of a shop product).
    std::string source = "unknown";
    std::unordered_map<std::string, std::any> args;
    // What the functions of the run report, such as "currencies": currency id -> amount added.
    std::unordered_map<std::string, std::any> returnData;

    FunctionData() = default;

    // True and `v` the argument when there is one (InvalidCastException when it is no T); false
    // and `v` a default T otherwise.
    template <class T>
    bool GetArg(const std::string& id, T& v) const {
        return Lookup(args, id, v);
    }

    template <class T>
    bool GetReturnData(const std::string& id, T& data) const {
        return Lookup(returnData, id, data);
    }

    // The entry under `id`, made with T's default constructor when there is none, so that the
    // functions of a run add into one object.
    template <class T>
    T& GetReturnData(const std::string& id) {
        auto [it, added] = returnData.try_emplace(id);
        if (added) {
            it->second = T{};
        }
        if (T* entry = std::any_cast<T>(&it->second)) {
            return *entry;
        }
        throw InvalidCastException("Specified cast is not valid: return data \"" + id + "\" is a " +
                                   TypeName(it->second.type()) + ", not a " + TypeName(typeid(T)));
    }

private:
    template <class T>
    static bool Lookup(const std::unordered_map<std::string, std::any>& map, const std::string& id,
                       T& v) {
        const auto it = map.find(id);
        if (it == map.end()) {
            v = T{};
            return false;
        }
        if (const T* entry = std::any_cast<T>(&it->second)) {
            v = *entry;
            return true;
        }
        throw InvalidCastException("Specified cast is not valid: entry \"" + id + "\" is a " +
                                   TypeName(it->second.type()) + ", not a " + TypeName(typeid(T)));
    }
};

} // namespace Tolv::Framework::Utils::TolvScript

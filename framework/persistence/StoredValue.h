#pragma once

#include "engine/records/Json.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Tolv::Framework::Services::Persistence {

/// How every persistence service turns values into stored JSON texts and back: the project's
/// JSON conventions (engine/records/Json.h) on the way out, and a forgiving read on the way in,
/// so that one damaged value costs that value only, not the start of the game.
class StoredValue {
public:
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return Engine::ToJsonText(std::string(std::string_view(value)));
        } else {
            return Engine::ToJsonText(value);
        }
    }
    /// The same text, in `text`, written over what it held (whose memory is reused).
    template <class T>
    static void Print(const T& value, std::string& text) {
        Engine::JsonWriter writer(text, Engine::JsonWriter::WriteOver{});
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            writer.String(std::string_view(value));
        } else {
            Engine::WriteJsonText(writer, value);
        }
    }

    /// `text` read as a T. `initial` when there is no text, and also when the text is not valid
    /// JSON or does not fit a T: then an error line names the key. The text itself is left to
    /// the caller untouched, so reading never destroys what is stored.
    template <class T>
    static T Read(const std::string& key, const std::optional<std::string>& text, T initial) {
        if (!text) {
            return initial;
        }
        try {
            // A new T, as the reader makes it: members missing from the text keep T's defaults.
            return Engine::FromJsonText<T>(*text);
        } catch (const std::exception& error) {
            ReportUnreadable(key, error);
            return initial;
        }
    }

private:
    static void ReportUnreadable(const std::string& key, const std::exception& error);
};

} // namespace Tolv::Framework::Services::Persistence

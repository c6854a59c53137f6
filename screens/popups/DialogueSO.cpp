/*
 * Builds dialogues and actors from JSON resources. Load fetches the JSON object and hands it to
 * FromJson, which throws at the first malformed field; Load then logs the message and returns
 * null. A dialogue loads the actors of its lines through ActorSO::Load, which handles its own
 * failures, so a broken actor leaves its line without one, while a malformed line fails the whole
 * dialogue.
 */
#include "screens/popups/DialogueSO.h"

#include <exception>

#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"
#include "engine/records/JsonReadError.h"

namespace {

// A missing key and a null both read as empty text; only a value of another type throws. The error
// names the full place: where "dialogue.lines[2]" and key "text" give "dialogue.lines[2].text".
std::string Text(const Engine::Json& json, const char* key, const std::string& where) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        throw Engine::JsonReadError(where + "." + key, "is not a text");
    }
    return found->get<std::string>();
}

// Accepts the exact names or the enum's integer values, and takes Left when the key is missing or
// null. "left", 2 and 1.0 all throw.
ActorPosition Position(const Engine::Json& line, const std::string& where) {
    const auto found = line.find("actorPosition");
    if (found == line.end() || found->is_null()) {
        return ActorPosition::Left;
    }
    if (found->is_string() && *found == "Left") {
        return ActorPosition::Left;
    }
    if (found->is_string() && *found == "Right") {
        return ActorPosition::Right;
    }
    // The value is checked before the cast, so no number outside the enum gets through.
    if (found->is_number_integer() && (*found == 0 || *found == 1)) {
        return static_cast<ActorPosition>(found->get<int>());
    }
    throw Engine::JsonReadError(where + ".actorPosition", "is not Left or Right");
}

// Logs both kinds of failure itself, so callers just return null; `kind` serves the messages
// alone.
std::optional<Engine::Json> LoadObject(std::string_view path, const char* kind) {
    const std::optional<Engine::Json> json = Engine::Resources::LoadJson(path);
    if (!json) {
        Engine::EngineLog::LogError(std::string("No ") + kind + " asset " + std::string(path));
        return std::nullopt;
    }
    if (!json->is_object()) {
        Engine::EngineLog::LogError(std::string("The ") + kind + " asset " + std::string(path) +
                                    " is not a JSON object");
        return std::nullopt;
    }
    return json;
}

} // namespace

// Names must match exactly. An entry stored without a visual still counts as found and returns an
// empty path, not none.
std::optional<std::string> ActorSO::GetActorEmotionResource(const std::string& emotion) const {
    for (const ActorEmotion& entry : emotions) {
        if (entry.name == emotion) {
            return entry.visual;
        }
    }
    return std::nullopt;
}

ActorSO ActorSO::FromJson(const Engine::Json& json) {
    ActorSO actor;
    actor.actorName = Text(json, "actorName", "actor");
    const auto emotions = json.find("emotions");
    if (emotions == json.end() || emotions->is_null()) {
        return actor;
    }
    if (!emotions->is_array()) {
        throw Engine::JsonReadError("actor.emotions", "is not a list");
    }
    for (std::size_t i = 0; i < emotions->size(); ++i) {
        const Engine::Json& entry = (*emotions)[i];
        const std::string where = "actor.emotions[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            throw Engine::JsonReadError(where, "is not an object");
        }
        // Missing texts are kept as empty, so an entry without a name matches a line that gives no
        // actorEmotion.
        actor.emotions.push_back({Text(entry, "name", where), Text(entry, "visual", where)});
    }
    return actor;
}

std::shared_ptr<const ActorSO> ActorSO::Load(std::string_view path) {
    const std::optional<Engine::Json> json = LoadObject(path, "actor");
    if (!json) {
        return nullptr;
    }
    try {
        return std::make_shared<const ActorSO>(FromJson(*json));
    } catch (const std::exception& e) {
        Engine::EngineLog::LogError("The actor asset " + std::string(path) + ": " + e.what());
        return nullptr;
    }
}

DialogueSO DialogueSO::FromJson(const Engine::Json& json) {
    DialogueSO dialogue;
    dialogue.background = Text(json, "background", "dialogue");
    const auto lines = json.find("lines");
    // No list is not an error here: the dialogue comes back with zero lines, and it is the popup
    // that refuses to play it.
    if (lines == json.end() || lines->is_null()) {
        return dialogue;
    }
    if (!lines->is_array()) {
        throw Engine::JsonReadError("dialogue.lines", "is not a list");
    }
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const Engine::Json& entry = (*lines)[i];
        const std::string where = "dialogue.lines[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            throw Engine::JsonReadError(where, "is not an object");
        }
        DialogueLine line;
        const std::string actorPath = Text(entry, "actor", where);
        // After this, a line that names no actor and one whose actor failed to load look the same;
        // the second has left an error line. Lines naming the same path each get their own
        // ActorSO, as Load builds a new one per call.
        line.actor = actorPath.empty() ? nullptr : ActorSO::Load(actorPath);
        line.actorPosition = Position(entry, where);
        line.actorEmotion = Text(entry, "actorEmotion", where);
        line.text = Text(entry, "text", where);
        dialogue.lines.push_back(std::move(line));
    }
    return dialogue;
}

std::shared_ptr<const DialogueSO> DialogueSO::Load(std::string_view path) {
    const std::optional<Engine::Json> json = LoadObject(path, "dialogue");
    if (!json) {
        return nullptr;
    }
    // One bad line discards the lines already read, so callers get a complete dialogue or null,
    // never a partial one.
    try {
        return std::make_shared<const DialogueSO>(FromJson(*json));
    } catch (const std::exception& e) {
        Engine::EngineLog::LogError("The dialogue asset " + std::string(path) + ": " + e.what());
        return nullptr;
    }
}

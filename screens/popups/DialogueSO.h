#pragma once
// Dialogue assets: a dialogue (an optional background template and its lines) and the actors
// who speak them (a name and one picture template per emotion). Both are JSON resources:
//
//   Dialogues/TestDialogue.json:
//   {"background": "Prefabs/UI/Dialogues/Meadow",
//    "lines": [{"actor": "Dialogues/Actors/Guide", "actorPosition": "Left",
//               "actorEmotion": "happy", "text": "Welcome!"}]}
//   Dialogues/Actors/Guide.json:
//   {"actorName": "Guide", "emotions": [{"name": "happy", "visual": "Prefabs/UI/Dialogues/GuideHappy"}]}
//
// A line's "actor" is the resource path of an actor asset; a line without one has no actor.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/Json.h"

enum class ActorPosition {
    Left = 0,
    Right = 1,
};

struct ActorEmotion {
    std::string name;
    /// The resource path of the template that shows the actor with this emotion.
    std::string visual;
};

struct ActorSO {
    std::string actorName;
    std::vector<ActorEmotion> emotions;

    /// The visual of the first emotion of that name, or none.
    std::optional<std::string> GetActorEmotionResource(const std::string& emotion) const;

    /// The actor stored at a resource path; null (with an error line) when it does not load.
    static std::shared_ptr<const ActorSO> Load(std::string_view path);
    /// Throws Engine::JsonReadError for a malformed actor.
    static ActorSO FromJson(const Engine::Json& json);
};

struct DialogueLine {
    /// May be none: the line is then typed without an actor.
    std::shared_ptr<const ActorSO> actor;
    ActorPosition actorPosition = ActorPosition::Left;
    std::string actorEmotion;
    std::string text;
};

struct DialogueSO {
    /// The resource path of the template shown behind the dialogue; empty for none.
    std::string background;
    std::vector<DialogueLine> lines;

    /// The dialogue stored at a resource path, its actors loaded; null (with an error line) when
    /// it does not load or is malformed. A dialogue without lines loads; it cannot be played.
    static std::shared_ptr<const DialogueSO> Load(std::string_view path);
    /// Throws Engine::JsonReadError for a malformed dialogue; actors are loaded by path.
    static DialogueSO FromJson(const Engine::Json& json);
};

#pragma once
// A reward visual: a configured object shown through an object preview, with its name as the
// title when its configuration has one.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "screens/preview/ObjectPreview.h"

class UIRewardNode final : public Engine::Component {
public:
    /// Scene data.
    Engine::Handle<ObjectPreview> preview;
    Engine::Handle<Engine::Ui::Text> title;

    UIRewardNode() = default;
    UIRewardNode(const UIRewardNode& other)
        : Component(other)
        , preview(other.preview)
        , title(other.title) {}

    void Set(const std::string& objectId);

    static void RegisterType();
};

#pragma once
// A crystal that is reset, opens by an animation clip and then moves to its opened place; the
// open clip's event calls OpenAnimationCompleted, and OnOpened follows the move.

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvent.h"

class CrystalView final : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr float MOVE_DURATION = 0.25f;
    };

    Engine::Ui::UiEvent OnOpened;
    std::vector<Engine::Handle<Engine::SceneObject>> onOpenedTargets;
    Engine::Handle<Engine::AnimationPlayer> anim;
    std::string resetClipName;
    std::string openClipName;
    Engine::Handle<Engine::SceneObject> crystal;
    Engine::Vector2 openedPosition;

    CrystalView() = default;
    CrystalView(const CrystalView& other);

    /// The crystal's world position (zero without one).
    Engine::Vector3 CrystalPosition() const;
    void Show();
    void Open();
    void OpenAnimationCompleted();

    static void RegisterType();

protected:
    void OnCreated() override;
};

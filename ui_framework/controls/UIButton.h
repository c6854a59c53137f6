#pragma once
// The press feedback of a pressable element: its target squeezes to `downScale` while pressed and
// springs back on release (scaled time), the release plays the tap sound and, in the first
// session, reports which button was released ("<name>_clicked").

#include <string>

#include "data_model/types/EaseType.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace Tolv::UISystem {

class UIButton : public Engine::Component,
                 public Engine::Ui::IPointerDownHandler,
                 public Engine::Ui::IPointerUpHandler {
public:
    class Constants {
    public:
        static constexpr const char* TAP_SOUND = "Sounds/UI/UI-Tap";
        static constexpr const char* CLICKED_SUFFIX = "_clicked";
        static constexpr const char* SELECT_METHOD = "select";
    };

    /// The scaled object; the button's own when the scene data leaves it empty.
    Engine::Handle<Engine::SceneObject> target;
    Engine::Vector3 downScale{0.9f, 0.9f, 1.0f};
    float downTime = 0.05f;
    DataModel::EaseType downEasing = DataModel::EaseType::Lerp;
    float upTime = 0.8f;
    DataModel::EaseType upEasing = DataModel::EaseType::ElasticOut;
    std::string effectType = Constants::TAP_SOUND;
    bool sendFtueEvent = true;

    void OnPointerDown(Engine::Ui::PointerEventData& data) override;
    void OnPointerUp(Engine::Ui::PointerEventData& data) override;
    bool IsDown() const { return isDown; }
    bool IsAnimating() const { return animation.IsRunning(); }
    /// The first-session event's name: the first wired click listener's method, or the
    /// object's name when there is none or it is "select".
    std::string FtueEventName() const;

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void StartScale(Engine::Vector3 from, Engine::Vector3 to, float duration,
                    DataModel::EaseType ease);
    Engine::Routine ScaleTo(Engine::Vector3 from, Engine::Vector3 to, float duration,
                            DataModel::EaseType ease);
    Engine::Transform* TargetTransform() const;

    bool isDown = false;
    Engine::RoutineHandle animation;
};

} // namespace Tolv::UISystem

#pragma once
// The view of the finger entity: a trail that follows the finger and a tool sprite shown while
// the finger swipes over the farm (-6 < x < 6, -6 < y < 10, open bounds). A move of more than 3
// world units (the first point of a new touch) switches the trail off for the jump, so no streak
// joins the two touches. Both parts are set in the template "Prefabs/FingerTrail".

#include "data_model/generated/listeners/IFingerListener.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Handle.h"
#include "gameplay/view/GameElementViewController.h"

class FingerTrailView final : public GameElementViewController, public DataModel::IFingerListener {
public:
    class Constants {
    public:
        static constexpr float JUMP_DISTANCE = 3.0f;
        static constexpr float FARM_HALF_WIDTH = 6.0f;
        static constexpr float FARM_BOTTOM = -6.0f;
        static constexpr float FARM_TOP = 10.0f;
    };

    Engine::Handle<Engine::SceneObject> toolSprite;
    Engine::Handle<Engine::TrailRenderer> trailRenderer;

    void Show() override;
    void OnPosition(DataModel::GameEntity& entity, Engine::Vector3 value) override;
    void RegisterListeners(DataModel::GameEntity& entity) override;
    void DeregisterListeners(DataModel::GameEntity& entity) override;
    void OnFinger(DataModel::GameEntity& entity, bool dragging) override;

    static bool IsInFarm(Engine::Vector3 position, bool dragging);

    static void RegisterType();

private:
    void ShowTool(bool shown);
};

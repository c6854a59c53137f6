#pragma once
// The board's view: the ground sprite sized for the player's level row (2w + 1.5 by 2h + 1.5 for a
// boardSize (w, h)), resized along `curve` when the level changes, and the castle model of the
// castle level: the castle entries (CastleConfig index 1..K with a Prefab) repeat in a cycle of K
// levels. A new model drops in from above behind the explosion; the first one stands at once.
// Each drop made on the board (the castle was struck) calls the `onCastle` callbacks.
//
// A castle level whose entry is missing keeps the castle standing, with a log line.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data_model/generated/listeners/IAnyCollectibleCurrencyListener.h"
#include "data_model/generated/listeners/ICastleLevelListener.h"
#include "data_model/generated/listeners/IPlayerLevelListener.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Handle.h"
#include "gameplay/view/GameElementViewController.h"

class BoardView final : public GameElementViewController,
                        public DataModel::IPlayerLevelListener,
                        public DataModel::IAnyCollectibleCurrencyListener,
                        public DataModel::ICastleLevelListener {
public:
    class Constants {
    public:
        static constexpr float BORDER = 1.5f;
        static constexpr float CASTLE_DROP_DELAY = 1.0f;
        static constexpr float CASTLE_DROP_HEIGHT = 2.0f;
        static constexpr float CASTLE_DROP_DURATION = 0.25f;
    };

    Engine::Handle<Engine::SpriteRenderer> spriteRenderer;
    Engine::AnimationCurve curve;
    Engine::Handle<Engine::SceneObject> castleContainer;
    Engine::Handle<Engine::SceneObject> explosion;
    std::vector<std::function<void()>> onCastle;

    void Show() override;
    void Hide() override;
    void OnPlayerLevel(DataModel::MetaEntity& entity, std::int64_t level) override;
    void OnAnyCollectibleCurrency(DataModel::GameEntity& entity, int amount) override;
    void OnCastleLevel(DataModel::MetaEntity& entity, int level) override;

    void UpdateCastle(bool animate);
    void PlayAnimationManually(Engine::Vector2 boardSize);
    void SetSize(Engine::Vector2 boardSize);

    // The ground's size for a level row's boardSize.
    static Engine::Vector2 BoardSpriteSize(Engine::Vector2 boardSize);
    // The castle entry index shown at a castle level, with `entries` the largest index.
    static int CastleIndex(int castleLevel, int entries);

    const std::string& CurrentCastleId() const { return currentCastleId; }
    Engine::SceneObject* CurrentCastle() const { return currentCastle.Get(); }

    static void RegisterType();

protected:
    void OnUpdate() override;

private:
    struct Resize {
        Engine::Vector2 from;
        Engine::Vector2 to;
        float time = 0.0f;
    };
    struct CastleDrop {
        float waited = 0.0f;
        float time = 0.0f;
        bool falling = false;
    };

    void StepResize(float deltaTime);
    void StepCastleDrop(float deltaTime);
    void ShowExplosion(bool shown);

    std::optional<Resize> currentAnimation;
    std::optional<CastleDrop> castleDrop;
    std::string currentCastleId;
    Engine::Handle<Engine::SceneObject> currentCastle;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> playerLevelEntity;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> castleEntity;
};

/*
 * Keeps the board's ground sprite and castle model in step with the player's level and castle
 * level. Show subscribes to the entities and applies the current state at once; later level events
 * only queue an animation as an optional Resize or CastleDrop. OnUpdate advances whichever of
 * these is set, and each clears itself when it finishes. Scene objects and entities are held
 * through handles and looked up again at each use, so one that has gone reads as null and its step
 * is skipped.
 */
#include "gameplay/board_view/BoardView.h"

#include <algorithm>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/debug/Dbg.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "gameplay/services/GameplayServices.h"
#include "ui_framework/easing/Easing.h"

using namespace DataModel;
using Tolv::Framework::Utils::Dbg;

// The border is added once per axis, not once per side: a boardSize of (4, 3) gives 9.5 by 7.5.
Engine::Vector2 BoardView::BoardSpriteSize(Engine::Vector2 boardSize) {
    return {2.0f * boardSize.x + Constants::BORDER, 2.0f * boardSize.y + Constants::BORDER};
}

// Wraps a level that counts from 1 into 1..entries. With 3 entries, level 3 gives 3 and level 4
// gives 1 again. The remainder of a negative number is negative in C++, so it is shifted up by one
// cycle: level 0 gives -1, then 2, then index 3. An entries value below 1 counts as 1, which
// avoids a division by zero.
int BoardView::CastleIndex(int castleLevel, int entries) {
    const int cycle = std::max(entries, 1);
    const int step = (castleLevel - 1) % cycle;
    return (step < 0 ? step + cycle : step) + 1;
}

void BoardView::Show() {
    GameElementViewController::Show();
    Contexts& contexts = Contexts::sharedInstance();
    if (MetaEntity* level = contexts.meta().playerLevelEntity()) {
        level->AddPlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
        playerLevelEntity = level;
    }
    if (GameEntity* board = Entity()) {
        board->AddAnyCollectibleCurrencyListener(
            static_cast<IAnyCollectibleCurrencyListener*>(this));
    }
    if (MetaEntity* castle = contexts.meta().castleLevelEntity()) {
        castle->AddCastleLevelListener(static_cast<ICastleLevelListener*>(this));
        castleEntity = castle;
    }
    // The size is set without animation, and only when a level table exists to read it from.
    if (PlayerLevelExtensions::HasLevelTable(contexts.config())) {
        SetSize(PlayerLevelExtensions::GetCurrentLevelData(contexts.meta()).boardSize);
    }
    UpdateCastle(false);
    ShowExplosion(false);
}

// Undoes the subscriptions of Show. Each entity is resolved again and asked whether it still has
// the listener component, since either may have gone while the view was shown.
void BoardView::Hide() {
    if (MetaEntity* level = playerLevelEntity.Get();
        level != nullptr && level->hasPlayerLevelListener()) {
        level->RemovePlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
    }
    if (GameEntity* board = Entity();
        board != nullptr && board->hasAnyCollectibleCurrencyListener()) {
        board->RemoveAnyCollectibleCurrencyListener(
            static_cast<IAnyCollectibleCurrencyListener*>(this));
    }
    if (MetaEntity* castle = castleEntity.Get();
        castle != nullptr && castle->hasCastleLevelListener()) {
        castle->RemoveCastleLevelListener(static_cast<ICastleLevelListener*>(this));
    }
    GameElementViewController::Hide();
}

// Takes the row of the level passed in, so the sprite grows towards the new size from whatever
// size it has now.
void BoardView::OnPlayerLevel(MetaEntity& /*entity*/, std::int64_t level) {
    PlayAnimationManually(PlayerLevelExtensions::GetCurrentLevelData(level).boardSize);
}

void BoardView::OnAnyCollectibleCurrency(GameEntity& /*entity*/, int /*amount*/) {
    // An empty std::function would throw when called, so unset callbacks are passed over.
    for (const std::function<void()>& callback : onCastle) {
        if (callback) {
            callback();
        }
    }
}

void BoardView::OnCastleLevel(MetaEntity& /*entity*/, int /*level*/) {
    UpdateCastle(true);
}

void BoardView::PlayAnimationManually(Engine::Vector2 boardSize) {
    currentAnimation.reset();
    Engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (sprite == nullptr) {
        return;
    }
    // Starting from the sprite's present size lets a level change during a running resize carry on
    // without a jump.
    currentAnimation = Resize{sprite->Size(), BoardSpriteSize(boardSize), 0.0f};
}

void BoardView::SetSize(Engine::Vector2 boardSize) {
    // Dropping a running resize first keeps the next update from overwriting the size set here.
    currentAnimation.reset();
    if (Engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->DrawAtSize(BoardSpriteSize(boardSize));
    }
}

// Swaps the castle model when the entry for the current level differs from the one standing. The
// checks that can leave the old castle in place all come before it is destroyed.
void BoardView::UpdateCastle(bool animate) {
    Contexts& contexts = Contexts::sharedInstance();
    const CastleLevelComponent* level = contexts.meta().castleLevel();
    if (level == nullptr) {
        return;
    }
    // The cycle length is the largest index found, not the number of entries; with no entries it
    // stays 1.
    int entries = 1;
    for (ConfigEntity* entry :
         contexts.config().GetGroup(ConfigMatcher::CastleConfig()).GetEntities()) {
        entries = std::max(entries, entry->castleConfig().index);
    }
    const int index = CastleIndex(level->level, entries);
    ConfigEntity* entry = ContextsExtensions::GetEntityWithCastleConfig(contexts.config(), index);
    if (entry == nullptr || !entry->hasPrefab()) {
        Dbg::LogWarning("No castle model of index " + std::to_string(index) +
                        "; the castle standing stays");
        return;
    }
    // An entry without a unique id is told apart by its prefab path.
    const std::string id = entry->hasUniqueId() ? entry->uniqueId().id : entry->prefab().path;
    // Levels that wrap to the same entry keep the model, and a drop already under way goes on
    // undisturbed.
    if (id == currentCastleId) {
        return;
    }
    currentCastleId = id;
    if (Engine::SceneObject* old = currentCastle.Get()) {
        Engine::SceneObject::Destroy(old);
    }
    currentCastle = Engine::Handle<Engine::SceneObject>();
    Engine::SceneObject* castle =
        Engine::SceneTemplates::Instantiate(entry->prefab().path, castleContainer.Get());
    if (castle == nullptr) {
        return;
    }
    // Places the model at its container's origin at unit scale, whatever transform the template
    // gave it.
    castle->GetTransform().SetLocalPosition({});
    castle->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    currentCastle = Engine::Handle<Engine::SceneObject>(castle);
    // A drop still running belonged to the castle just replaced.
    castleDrop.reset();
    if (animate) {
        // The new model stays hidden during the delay while the explosion plays; StepCastleDrop
        // activates it.
        castle->SetActive(false);
        ShowExplosion(true);
        castleDrop = CastleDrop{};
    }
}

void BoardView::OnUpdate() {
    if (!currentAnimation && !castleDrop) {
        return;
    }
    const float deltaTime = GameplayServices::Time().DeltaTime();
    StepResize(deltaTime);
    StepCastleDrop(deltaTime);
}

void BoardView::StepResize(float deltaTime) {
    if (!currentAnimation) {
        return;
    }
    Engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (sprite == nullptr) {
        currentAnimation.reset();
        return;
    }
    Resize& resize = *currentAnimation;
    // The end is checked before time advances, so the step that passes the last key still draws
    // from the curve, and the following one sets the exact target size and ends the resize.
    if (resize.time >= curve.LastKeyTime()) {
        sprite->DrawAtSize(resize.to);
        currentAnimation.reset();
        return;
    }
    resize.time += deltaTime;
    const float k = curve.Evaluate(resize.time);
    // The factor is not clamped, so a curve above 1 overshoots: from 10 to 20 with k = 1.1 draws
    // 21.
    sprite->DrawAtSize(resize.from + (resize.to - resize.from) * k);
}

// Runs the drop in two phases, a wait and then a fall, each with its own clock.
void BoardView::StepCastleDrop(float deltaTime) {
    if (!castleDrop) {
        return;
    }
    Engine::SceneObject* castle = currentCastle.Get();
    if (castle == nullptr) {
        // With the castle gone nothing else would end the drop, so the explosion is switched off
        // here too.
        castleDrop.reset();
        ShowExplosion(false);
        return;
    }
    CastleDrop& drop = *castleDrop;
    if (!drop.falling) {
        drop.waited += deltaTime;
        if (drop.waited < Constants::CASTLE_DROP_DELAY) {
            return;
        }
        drop.falling = true;
        // The model is raised before it is activated, so it doesn't appear at its resting place
        // first. The fall's clock starts on the next update.
        castle->GetTransform().SetLocalPosition({0.0f, Constants::CASTLE_DROP_HEIGHT, 0.0f});
        castle->SetActive(true);
        return;
    }
    drop.time += deltaTime;
    if (drop.time >= Constants::CASTLE_DROP_DURATION) {
        ShowExplosion(false);
        castle->GetTransform().SetLocalPosition({});
        castleDrop.reset();
        return;
    }
    // The factor 4 is one over the 0.25 s duration and must change with it. Halfway, at 0.125 s,
    // the eased value is 0.5 squared, 0.25, which leaves the castle at height 1.5.
    const float eased = Tolv::UISystem::Easing::QuadIn(0.0f, 1.0f, 4.0f * drop.time);
    castle->GetTransform().SetLocalPosition(
        {0.0f, (1.0f - eased) * Constants::CASTLE_DROP_HEIGHT, 0.0f});
}

void BoardView::ShowExplosion(bool shown) {
    if (Engine::SceneObject* effect = explosion.Get()) {
        effect->SetActive(shown);
    }
}

void BoardView::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<BoardView>("BoardView")
        .Reference("spriteRenderer", &BoardView::spriteRenderer)
        .Reference("castleContainer", &BoardView::castleContainer)
        .Reference("explosion", &BoardView::explosion)
        .Field("curve", std::function<void(BoardView&, const Engine::Json&)>(
                            [](BoardView& view, const Engine::Json& value) {
                                Engine::FromJson(value, view.curve);
                            }));
}

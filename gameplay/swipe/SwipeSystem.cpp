/*
 * Turns touch events into a drag flag on the Finger component and takes what lies under the
 * finger. OnDown sets the flag, OnUpdate collects only while it is set, and OnUp clears it.
 * Collect moves the finger entity first, then looks for one target and either flags a unit or pays
 * out a drop. The icons of a paid drop run on as a coroutine on the main loop.
 */
#include "gameplay/swipe/SwipeSystem.h"

#include "data_model/generated/ContextsExtensions.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/debug/Dbg.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/input/InputExtensions.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/swipe/FingerTrailView.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

namespace {
// The finger's template names its view; the swipe brings it along wherever it is linked.
const bool viewRegistered = (FingerTrailView::RegisterType(), true);
} // namespace

SwipeSystem::SwipeSystem(Contexts& contexts)
    : AbstractInputSystem(contexts)
    , gameContext(contexts.game())
    , metaContext(contexts.meta()) {
}

void SwipeSystem::OnDown(InputEntity& inputEntity) {
    // Returning before the flag is set is what makes a touch begun over the UI inert: OnUpdate
    // finds dragging false until another OnDown sets it.
    if (!gameContext.hasFinger() ||
        Engine::Input::Instance().IsOverUi(inputEntity.inputData().screenPosition)) {
        return;
    }
    gameContext.ReplaceFinger(true);
    Collect(inputEntity);
}

void SwipeSystem::OnUpdate(InputEntity& inputEntity) {
    if (gameContext.hasFinger() && gameContext.finger()->dragging) {
        Collect(inputEntity);
    }
}

void SwipeSystem::OnUp(InputEntity& /*inputEntity*/) {
    if (gameContext.hasFinger()) {
        gameContext.ReplaceFinger(false);
    }
}

void SwipeSystem::Collect(InputEntity& input) {
    const Engine::Vector2 screen = input.inputData().screenPosition;
    const Engine::Vector3 world =
        InputExtensions::GetWorldPosition(gameContext.cameraEntity(), {screen.x, screen.y, 0.0f});
    if (GameEntity* finger = gameContext.fingerEntity()) {
        finger->ReplacePosition(world);
    }
    // Units already attacking and drops already flagged Destroyed are passed over, so further
    // events over the same spot cannot take them twice.
    GameEntity* target = InputExtensions::GetObject({world.x, world.y}, [](GameEntity& e) {
        return ((e.isUnit() && !e.isAttack()) || e.hasCollectibleCurrency()) && !e.isDestroyed();
    });
    if (target == nullptr) {
        return;
    }
    if (target->isUnit()) {
        target->isAttack(true);
        return;
    }
    const std::string currencyId = target->hasConfigId() ? target->configId().id : std::string();
    // The drop's config id must equal the unique id of a Meta entity. This is tested before the
    // drop is flagged, so a drop that cannot be paid out stays collectible.
    if (ContextsExtensions::GetEntityWithUniqueId(metaContext, currencyId) == nullptr) {
        Dbg::LogWarning("Drop of " + currencyId + " has no currency to go to; it stays");
        return;
    }
    const int amount = target->collectibleCurrency().amount;
    // The currency is credited here in full; the icons are only for show, and without a main loop
    // the player still gets the amount.
    target->isDestroyed(true);
    CurrencyExtensions::AddCurrency(metaContext, currencyId, amount);
    if (auto* mainLoop = GameplayServices::MainLoop()) {
        mainLoop->AttachCoroutine(CollectAnimation(*target, amount));
    }
}

// A plain function, not a coroutine: it reads the drop during the call, while the entity still
// exists.
Engine::Routine SwipeSystem::CollectAnimation(GameEntity& drop, int count) {
    // The routine keeps its own copies: the drop is destroyed at the end of this pass.
    return SendIcons(drop.hasConfigId() ? drop.configId().id : std::string(),
                     drop.hasPosition() ? drop.position().value : Engine::Vector3{}, count);
}

// The parameters are taken by value so that they live in the coroutine's frame across the waits.
// Do not turn the string into a reference.
Engine::Routine SwipeSystem::SendIcons(std::string currencyId, Engine::Vector3 position,
                                       int count) {
    // For a count of 3 the icons leave at 0, 0.05 and 0.10 s after the first, followed by one last
    // wait. Services and camera are fetched anew for each icon; if either is missing, that icon is
    // skipped but its wait still passes.
    for (int i = 0; i < count; ++i) {
        IFlyingObjects* flights = GameplayServices::FlyingObjects();
        const Engine::Camera* camera = GameplayServices::UICamera();
        if (camera == nullptr) {
            camera = Engine::Camera::Main();
        }
        if (flights != nullptr && camera != nullptr) {
            const Engine::Vector3 viewport = camera->WorldToViewportPoint(position);
            flights->CreateBoardFlyingObject(
                currencyId, IFlyingObjects::Constants::BOARD_OBJECT_ASSET, {viewport.x, viewport.y},
                IFlyingObjects::Constants::WAREHOUSE_TARGET);
        }
        co_await Engine::WaitForSeconds{Constants::ICON_INTERVAL};
    }
}

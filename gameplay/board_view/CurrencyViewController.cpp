/*
 * Show picks the picture, moves the container to the castle and records a Flight; OnUpdate then
 * carries the container along the curve to its local origin, which is the drop's place. The
 * optional flight is the only progress state: while it holds a value the drop is in the air, and
 * clearing it is what makes IsLanded true.
 */
#include "gameplay/board_view/CurrencyViewController.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/services/GameplayServices.h"
#include "ui_framework/easing/Easing.h"

using namespace DataModel;
using Tolv::UISystem::Easing;

// Each unit of height takes 0.125 off the scale. For the middle row Show passes -3.5 + 3.5 + 1.3 =
// 1.3, which gives (1.5 * -0.25 + 1) * 0.5 + 0.5 = 0.8125; one unit higher gives 0.6875.
float CurrencyViewController::EndScale(float worldY) {
    return ((worldY + 0.2f) * -0.25f + 1.0f) * 0.5f + 0.5f;
}

void CurrencyViewController::Show() {
    GameElementViewController::Show();
    GameEntity* drop = Entity();
    if (Engine::SpriteRenderer* sprite = spriteRenderer.Get();
        sprite != nullptr && drop != nullptr && drop->hasConfigId()) {
        const ConfigEntity* entry = ContextsExtensions::GetEntityWithUniqueId(
            Contexts::sharedInstance().config(), drop->configId().id);
        // An unknown currency keeps the sprite it had, and the flight below still runs.
        if (entry != nullptr && entry->hasInfo()) {
            sprite->sprite = Engine::SpriteAtlas::FindSprite(entry->info().image);
        }
    }
    Engine::SceneObject* moved = container.Get();
    if (moved == nullptr) {
        return;
    }
    // The height must be read before the container jumps to the castle, or the end scale would no
    // longer depend on where the drop lies.
    const float endScale = EndScale(moved->GetTransform().Position().y - Constants::BOARD_MIDDLE_Y +
                                    Constants::LANDING_MIDDLE_Y);
    moved->GetTransform().SetPosition(Constants::CASTLE_POSITION);
    moved->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // The castle is set in world space and read back as a local position, so the curve can end at
    // the local origin wherever the parent stands.
    const Engine::Vector3 local = moved->GetTransform().LocalPosition();
    const Engine::Vector2 start{local.x, local.y};
    // The middle point is half the start, lifted by ARC_HEIGHT: a start of (2, 4) gives (1, 4).
    flight =
        Flight{start, {start.x * 0.5f, start.y * 0.5f + Constants::ARC_HEIGHT}, endScale, 0.0f};
}

void CurrencyViewController::OnUpdate() {
    Engine::SceneObject* moved = container.Get();
    if (!flight || moved == nullptr) {
        return;
    }
    // Testing for the end first keeps p below 1 in the code beneath, and the drop lands on the
    // exact origin and end scale whatever the last frame's length.
    if (flight->time >= Constants::FLIGHT_DURATION) {
        moved->GetTransform().SetLocalPosition({});
        moved->GetTransform().SetLocalScale({flight->endScale, flight->endScale, 1.0f});
        flight.reset();
        return;
    }
    const float p = flight->time / Constants::FLIGHT_DURATION;
    const float scale = flight->endScale * Easing::BackOut(0.0f, 1.0f, p);
    moved->GetTransform().SetLocalScale({scale, scale, 1.0f});
    const Engine::Vector2 point = Easing::Bezier(p, {}, flight->middle, flight->start);
    moved->GetTransform().SetLocalPosition({point.x, point.y, 0.0f});
    // Time moves on after the drawing, so the first update shows the flight at p = 0.
    flight->time += GameplayServices::Time().DeltaTime();
}

void CurrencyViewController::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<CurrencyViewController>("CurrencyViewController")
        .Reference("spriteRenderer", &CurrencyViewController::spriteRenderer)
        .Reference("container", &CurrencyViewController::container);
}

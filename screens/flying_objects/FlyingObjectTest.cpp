/*
 * Turns a key and pointer press into trial flights. Each frame the update checks the input,
 * converts the pointer to a viewport point and fills in one request per flight for the
 * flying-object module. The two keys are tested separately, so holding both starts both sorts of
 * flight from the same point.
 */
#include "screens/flying_objects/FlyingObjectTest.h"

#include <memory>

#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/manager/UICameraModule.h"
#include "ui_framework/manager/UIManager.h"

using Tolv::UISystem::FlyingObjectData;
using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::UIManager;

bool FlyingObjectTest::PointerViewportPoint(Engine::Vector3& viewport) {
    const auto* cameras = UIManager::GetModule<Tolv::UISystem::UICameraModule>();
    const Engine::Camera* camera = cameras != nullptr ? cameras->Camera() : nullptr;
    if (camera == nullptr) {
        // `viewport` is left untouched on failure, so callers must check the result before using
        // it.
        return false;
    }
    const Engine::Vector2 pointer = Engine::Input::Instance().MousePosition();
    viewport = camera->ScreenToViewportPoint({pointer.x, pointer.y, 0.0f});
    // Flight starts are points on the flat screen, so any depth from the conversion is dropped.
    viewport.z = 0.0f;
    return true;
}

void FlyingObjectTest::OnUpdate() {
    const Engine::Input& input = Engine::Input::Instance();
    const bool flights = input.GetKey(Engine::KeyCode::F);
    const bool text = input.GetKey(Engine::KeyCode::T);
    // The keys may be held, but the button counts just in the frame it goes down; otherwise a long
    // press would launch new flights every frame.
    if ((!flights && !text) || !input.GetMouseButtonDown(0)) {
        return;
    }
    Engine::Vector3 pointer;
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    if (module == nullptr || !PointerViewportPoint(pointer)) {
        return;
    }
    if (flights) {
        // An `amount` of 0 or less starts no flights.
        for (int i = 0; i < amount; ++i) {
            auto flight = std::make_shared<FlyingObjectData>();
            flight->assetPath = assetPath;
            flight->targetId = targetId;
            // A separate draw for each flight keeps objects launched together from starting at
            // exactly the same point.
            const Engine::Vector2 nudge = Engine::Random::InsideUnitCircle() * Constants::NUDGE;
            flight->startViewportPosition = pointer + Engine::Vector3{nudge.x, nudge.y, 0.0f};
            module->CreateFlyingObject(std::move(flight), false);
        }
    }
    if (text) {
        // No target is set here, unlike the flights above; the text is given just a place to
        // start.
        auto label = std::make_shared<Tolv::UISystem::TextFlyingObjectData>();
        label->text = Constants::TEXT;
        label->assetPath = Constants::TEXT_ASSET_PATH;
        label->startViewportPosition = pointer;
        module->CreateFlyingObject(std::move(label), false);
    }
}

void FlyingObjectTest::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<FlyingObjectTest>("FlyingObjectTest")
        .Field("assetPath", &FlyingObjectTest::assetPath)
        .Field("targetId", &FlyingObjectTest::targetId)
        .Field("amount", &FlyingObjectTest::amount);
}

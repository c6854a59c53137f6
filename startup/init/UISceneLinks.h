#pragma once
// Sits in the "UI" scene and hands gameplay what lives there: the UI camera (which follows the
// main camera), the context-UI module as the parent of world-anchored UI, the state-transition
// module, the flights, the screens' number format, and the screens (panel sets from their assets
// under "PanelBases/", popups by id through the control module); the action queue gets the input
// blocker. Everything is taken back when the scene goes.

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/services/IGameplayScreens.h"
#include "screens/flying_objects/GameFlyingObjects.h"
#include "screens/helpers/ScreenTextFormat.h"
#include "screens/modules/ContextUIModule.h"
#include "screens/modules/GameStateTransitionUI.h"
#include "screens/modules/InputBlockerUIModule.h"

class UISceneLinks final : public Engine::Component, public IGameplayScreens {
public:
    // Set in the scene data.
    Engine::Handle<Engine::Camera> uiCamera;
    Engine::Handle<ContextUIModule> contextUI;
    Engine::Handle<GameStateTransitionUI> stateTransition;
    Engine::Handle<InputBlockerUIModule> inputBlocker;

    UISceneLinks() = default;
    UISceneLinks(const UISceneLinks& other)
        : Component(other)
        , IGameplayScreens()
        , uiCamera(other.uiCamera)
        , contextUI(other.contextUI)
        , stateTransition(other.stateTransition)
        , inputBlocker(other.inputBlocker) {}

    void ShowPanelSet(const std::string& assetPath) override;
    void ShowPopup(const std::string& popupId) override;
    void HideAllPopups() override;

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    GameFlyingObjects flyingObjects;
    ScreenTextFormat textFormat;
    IInputBlocker* givenBlocker = nullptr;
};

#pragma once
// Where gameplay finds the game-level services that a higher layer owns. The application sets each
// service when its registry has built it and clears it (null) before the service goes away; this
// holder only borrows them.

#include "engine/scene/Handle.h"
#include "framework/main_loop/IMainLoopService.h"
#include "gameplay/services/IActionQueueSystemSource.h"
#include "gameplay/services/IAnalyticsHandlerService.h"
#include "gameplay/services/IFlyingObjects.h"
#include "gameplay/services/IGameStateTransitionUI.h"
#include "gameplay/services/IGameplayScreens.h"
#include "gameplay/services/ISaveService.h"
#include "gameplay/services/ISceneService.h"
#include "gameplay/services/ITextFormat.h"
#include "gameplay/services/ITimeService.h"
#include "gameplay/services/ITutorialService.h"
#include "gameplay/services/IViewService.h"

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

class GameplayServices {
public:
    GameplayServices() = delete;

    // The analytics sender, or null while none is set (reports are then skipped).
    static IAnalyticsHandlerService* AnalyticsHandler() { return analyticsHandler; }
    static void SetAnalyticsHandler(IAnalyticsHandlerService* service) {
        analyticsHandler = service;
    }

    // The time service; throws std::logic_error while none is set, since no timer can run
    // without it.
    static ITimeService& Time();
    static void SetTime(ITimeService* service) { time = service; }

    // The view service; throws std::logic_error while none is set.
    static IViewService& View();
    static void SetView(IViewService* service) { view = service; }

    // The scene service; throws std::logic_error while none is set.
    static ISceneService& Scene();
    static void SetScene(ISceneService* service) { scene = service; }

    // The save service, or null while none is set (nothing is saved then).
    static ISaveService* Save() { return save; }
    static void SetSave(ISaveService* service) { save = service; }

    // The tutorial service, or null while none is set (the tutorial counts as disabled).
    static ITutorialService* Tutorial() { return tutorial; }
    static void SetTutorial(ITutorialService* service) { tutorial = service; }

    // The source of the root's action-queue step, or null while none is set (the root then has
    // no such step).
    static IActionQueueSystemSource* ActionQueueSystems() { return actionQueueSystems; }
    static void SetActionQueueSystems(IActionQueueSystemSource* source) {
        actionQueueSystems = source;
    }

    // The screens, or null while the UI has none (panels and popups are then not shown).
    static IGameplayScreens* Screens() { return screens; }
    static void SetScreens(IGameplayScreens* value) { screens = value; }

    // The flying-object module, or null while the UI has none (no icons fly then).
    static IFlyingObjects* FlyingObjects() { return flyingObjects; }
    static void SetFlyingObjects(IFlyingObjects* value) { flyingObjects = value; }

    // How view models write numbers and currency amounts; whole numbers while none is set.
    static const ITextFormat& TextFormat();
    static void SetTextFormat(const ITextFormat* value) { textFormat = value; }

    // The main-loop service that runs routines, or null while none is set (routines are then
    // not started).
    static Tolv::Framework::Services::MainLoop::IMainLoopService* MainLoop() { return mainLoop; }
    static void SetMainLoop(Tolv::Framework::Services::MainLoop::IMainLoopService* service) {
        mainLoop = service;
    }

    // The overlay played between game states; while none is set, one that completes each
    // animation at once.
    static IGameStateTransitionUI& GameStateTransition();
    static void SetGameStateTransition(IGameStateTransitionUI* overlay) {
        gameStateTransition = overlay;
    }

    // The camera that draws the UI, which moves and zooms with the main camera; null while the UI
    // has none (or it is gone).
    static Engine::Camera* UICamera();
    static void SetUICamera(Engine::Camera* camera);

    // The object under which world-anchored UI widgets are placed; null while the UI has none.
    static Engine::SceneObject* ContextUIParent();
    static void SetContextUIParent(Engine::SceneObject* parent);

    // Forgets every service, the UI camera and the context UI parent (tests, and the program when
    // its services go).
    static void Reset();

private:
    static inline IAnalyticsHandlerService* analyticsHandler = nullptr;
    static inline ITimeService* time = nullptr;
    static inline IViewService* view = nullptr;
    static inline ISceneService* scene = nullptr;
    static inline ISaveService* save = nullptr;
    static inline ITutorialService* tutorial = nullptr;
    static inline IGameStateTransitionUI* gameStateTransition = nullptr;
    static inline IActionQueueSystemSource* actionQueueSystems = nullptr;
    static inline IGameplayScreens* screens = nullptr;
    static inline IFlyingObjects* flyingObjects = nullptr;
    static inline const ITextFormat* textFormat = nullptr;
    static inline Tolv::Framework::Services::MainLoop::IMainLoopService* mainLoop = nullptr;
    static inline Engine::Handle<Engine::Camera> uiCamera;
    static inline Engine::Handle<Engine::SceneObject> contextUIParent;
};

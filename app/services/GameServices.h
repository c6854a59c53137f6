#pragma once
// The registry of the game's own services, built once the application registry is initialised
// and destroyed by the game root before the application registry. It registers, in this order:
//
//    1 IViewService                 ViewServiceWithPool
//    2 IDataService                 configuration loading
//    3 ITimeService                 TimeService
//    4 ISceneService                SceneService
//    5 ISaveService                 saving
//    6 IActionQueueService          the action queue
//    7 IStoreHandlerService         shop grants
//    8 IEffectHandlerService        sound and haptic effects
//    9 INotificationHandlerService  local notifications
//   10 IAnalyticsHandlerService     game analytics events
//   11 IRateHandlerService          the review prompt
//   12 ITutorialService             the tutorial runner
//   13 ITutorialManager             the tutorial manager
//   14 IVFXService                  visual effects
//
// then initialises them in that order (within the call) and hands gameplay the ones it calls
// (GameplayServices). Destroy runs OnDestroy in reverse order and takes them back from gameplay.
//
// Services built elsewhere are made by the makers of Setup; a slot without a maker is left out
// (its accessor then throws the locator's MissingServiceError, like every accessor after
// Destroy).

#include <functional>
#include <memory>

#include "app/services/GameServiceInterfaces.h"
#include "framework/main_loop/IMainLoopService.h"
#include "framework/services/ServiceLocator.h"
#include "gameplay/services/IAnalyticsHandlerService.h"
#include "gameplay/services/ISaveService.h"
#include "gameplay/services/ISceneService.h"
#include "gameplay/services/ITimeService.h"
#include "gameplay/services/ITutorialService.h"
#include "gameplay/services/IViewService.h"

class GameServices {
public:
    template <class T>
    using Maker = std::function<std::unique_ptr<T>()>;

    // What the registry takes from outside.
    struct Setup {
        // The application registry's main loop, which runs the scene service's routines.
        Tolv::Framework::Services::MainLoop::IMainLoopService* mainLoop = nullptr;
        Maker<IDataService> data;
        Maker<ISaveService> save;
        Maker<IActionQueueService> actionQueue;
        Maker<IStoreHandlerService> storeHandler;
        Maker<IEffectHandlerService> effectHandler;
        Maker<INotificationHandlerService> notificationHandler;
        Maker<IAnalyticsHandlerService> analyticsHandler;
        Maker<IRateHandlerService> rateHandler;
        Maker<ITutorialService> tutorial;
        Maker<ITutorialManager> tutorialManager;
        Maker<IVFXService> vfx;
    };

    GameServices() = delete;

    // Builds a new locator with the services of `setup` and initialises them. Throws
    // std::invalid_argument without a main loop. Calling it again while initialised throws
    // std::logic_error.
    static void Initialize(const Setup& setup);
    // True once the locator exists; it stays true after Destroy.
    static bool IsInitialized() { return serviceLocator != nullptr; }
    // OnDestroy of every service in reverse order; the locator is left empty.
    static void Destroy();

    // The service registered under T (MissingServiceError when there is none).
    template <class T>
    static T& GetService() {
        return *Locator().GetService<T>();
    }

    static IViewService& View() { return GetService<IViewService>(); }
    static IDataService& Data() { return GetService<IDataService>(); }
    static ITimeService& Time() { return GetService<ITimeService>(); }
    static ISceneService& Scene() { return GetService<ISceneService>(); }
    static ISaveService& Save() { return GetService<ISaveService>(); }
    static IActionQueueService& ActionQueue() { return GetService<IActionQueueService>(); }
    static IStoreHandlerService& StoreHandler() { return GetService<IStoreHandlerService>(); }
    static IEffectHandlerService& EffectHandler() { return GetService<IEffectHandlerService>(); }
    static IAnalyticsHandlerService& AnalyticsHandler() {
        return GetService<IAnalyticsHandlerService>();
    }
    static IRateHandlerService& RateHandler() { return GetService<IRateHandlerService>(); }
    static ITutorialService& Tutorial() { return GetService<ITutorialService>(); }
    static IVFXService& VFX() { return GetService<IVFXService>(); }

    // The locator itself (services in registration order); throws std::logic_error before
    // Initialize.
    static Tolv::Framework::Services::ServiceLocator& Locator();

    // Forgets the locator entirely, so IsInitialized reads false again (tests).
    static void Reset();

private:
    static void ShareWithGameplay();
    static void WithdrawFromGameplay();

    static inline std::unique_ptr<Tolv::Framework::Services::ServiceLocator> serviceLocator;
};

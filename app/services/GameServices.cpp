/*
 * Holds the game's services in one static locator and lends gameplay raw pointers to six of them.
 * Initialize fills a fresh locator, passes the pointers on, and only then has the locator
 * initialise its services. Destroy runs that backwards: the services are torn down first and
 * gameplay's pointers are cleared after. The empty locator survives Destroy, and only Reset drops
 * it.
 */
#include "app/services/GameServices.h"

#include <stdexcept>

#include "app/services/SceneService.h"
#include "app/services/TimeService.h"
#include "app/services/ViewServiceWithPool.h"
#include "gameplay/services/GameplayServices.h"

using Tolv::Framework::Services::ServiceLocator;

namespace {

template <class TInterface>
void RegisterMade(ServiceLocator& locator, const GameServices::Maker<TInterface>& make) {
    // An empty maker and a maker that returns null end the same way: the type stays unregistered.
    if (!make) {
        return;
    }
    std::unique_ptr<TInterface> service = make();
    if (service) {
        locator.Register<TInterface>(std::move(service));
    }
}

template <class T>
T* Find(const ServiceLocator& locator) {
    // Asks first because GetService throws for a missing type, while gameplay is to receive
    // nullptr for a slot left out.
    return locator.HasService<T>() ? locator.GetService<T>() : nullptr;
}

} // namespace

void GameServices::Initialize(const Setup& setup) {
    // Checked before anything changes, so a bad setup leaves an existing registry untouched.
    if (setup.mainLoop == nullptr) {
        throw std::invalid_argument("GameServices: the scene service needs the main loop");
    }
    // Tests for registered services and not just for a locator, so Initialize may follow Destroy
    // without a Reset between them.
    if (serviceLocator != nullptr && !serviceLocator->GetServices().empty()) {
        throw std::logic_error("GameServices: the registry is initialised already");
    }
    serviceLocator = std::make_unique<ServiceLocator>();
    ServiceLocator& locator = *serviceLocator;
    locator.Register<IViewService>(std::make_unique<ViewServiceWithPool>());
    RegisterMade(locator, setup.data);
    locator.Register<ITimeService>(std::make_unique<TimeService>());
    locator.Register<ISceneService>(std::make_unique<SceneService>(*setup.mainLoop));
    RegisterMade(locator, setup.save);
    RegisterMade(locator, setup.actionQueue);
    RegisterMade(locator, setup.storeHandler);
    RegisterMade(locator, setup.effectHandler);
    RegisterMade(locator, setup.notificationHandler);
    RegisterMade(locator, setup.analyticsHandler);
    RegisterMade(locator, setup.rateHandler);
    RegisterMade(locator, setup.tutorial);
    RegisterMade(locator, setup.tutorialManager);
    RegisterMade(locator, setup.vfx);
    // Comes before the services are initialised, so an OnInit can already reach the shared ones
    // through GameplayServices.
    ShareWithGameplay();
    locator.Initialize();
}

void GameServices::Destroy() {
    if (serviceLocator == nullptr) {
        return;
    }
    serviceLocator->Destroy();
    WithdrawFromGameplay();
}

ServiceLocator& GameServices::Locator() {
    if (serviceLocator == nullptr) {
        throw std::logic_error("GameServices: the registry is not initialised");
    }
    return *serviceLocator;
}

void GameServices::Reset() {
    Destroy();
    serviceLocator.reset();
}

void GameServices::ShareWithGameplay() {
    const ServiceLocator& locator = *serviceLocator;
    GameplayServices::SetView(Find<IViewService>(locator));
    GameplayServices::SetTime(Find<ITimeService>(locator));
    GameplayServices::SetScene(Find<ISceneService>(locator));
    GameplayServices::SetSave(Find<ISaveService>(locator));
    GameplayServices::SetAnalyticsHandler(Find<IAnalyticsHandlerService>(locator));
    GameplayServices::SetTutorial(Find<ITutorialService>(locator));
}

void GameServices::WithdrawFromGameplay() {
    GameplayServices::SetView(nullptr);
    GameplayServices::SetTime(nullptr);
    GameplayServices::SetScene(nullptr);
    GameplayServices::SetSave(nullptr);
    GameplayServices::SetAnalyticsHandler(nullptr);
    GameplayServices::SetTutorial(nullptr);
}

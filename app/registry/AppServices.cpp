/*
 * The application's services are built here, linked by constructor references, handed to a locator
 * that owns them, and initialised one at a time by a main loop routine. Between services the
 * routine waits at a gate fed by the consent and tracking callbacks, which share static flags with
 * it. Initialize comes first; Destroy ends the services but keeps the locator object, and Reset
 * also releases it and clears the flags. The accessors look services up in that locator.
 */
#include "app/registry/AppServices.h"

#include <stdexcept>

#include "app/ab_test/ABTestService.h"
#include "app/adapters/AppsflyerAnalyticsAdapter.h"
#include "app/adapters/FacebookSDKAdapter.h"
#include "app/adapters/GameAnalyticsAdapter.h"
#include "app/analytics/AnalyticsService.h"
#include "app/audio/AudioService.h"
#include "app/backend/CrashlyticsService.h"
#include "app/backend/FirebaseService.h"
#include "app/consent/GdprService.h"
#include "app/consent/PlayerDataEraser.h"
#include "app/haptics/HapticService.h"
#include "app/notifications/NotificationService.h"
#include "app/rate/RateService.h"
#include "app/tracking/AttService.h"
#include "app/user/UserService.h"
#include "engine/core/FrameDriver.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/debug/Dbg.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/persistence/CorePersistenceService.h"
#include "framework/persistence/DatabaseService.h"

namespace Services = Tolv::Framework::Services;
using Services::IService;
using Services::Analytics::IAnalyticsService;
using Services::Analytics::ABTest::IABTestService;
using Services::Att::IAttService;
using Services::Audio::IAudioService;
using Services::Backend::IErrorReportingService;
using Services::Gdpr::IGdprService;
using Services::Haptic::IHapticService;
using Services::MainLoop::IMainLoopService;
using Services::Notification::INotification;
using Services::Persistence::ICorePersistenceService;
using Services::Persistence::IPersistenceService;
using Services::Rate::IRateService;
using Services::User::IUserService;

void AppServices::Initialize() {
    // A second call is accepted once Destroy has run, because isDestroyed is then set; the old
    // locator is replaced below.
    if (serviceLocator != nullptr && !isDestroyed) {
        throw std::logic_error("AppServices::Initialize called while the registry exists");
    }
    Tolv::Framework::Utils::Dbg::RegisterNamespace("AppServices");
    serviceLocator = std::make_unique<Services::ServiceLocator>();
    isDestroyed = false;
    isInitialized = false;
    initializedCount = 0;
    // A registry made again after Destroy (a start-up that failed and runs again) opens its own
    // gate: the services of the last one answer no more.
    isGdprInitialized = false;
    isConsentReceived = false;
    isAttInitialized = false;
    isAttAuthorizationReceived = false;

    // Built in this order: construction alone starts the back-end's readiness check.
    auto firebase = std::make_unique<Services::Backend::FirebaseService>();
    auto database = std::make_unique<Services::Persistence::DatabaseService>();
    // The references handed out from here on point at the services themselves, so they stay valid
    // when the unique_ptrs are moved into the locator.
    auto corePersistence =
        std::make_unique<Services::Persistence::CorePersistenceService>(*database);
    auto mainLoop = std::make_unique<Services::MainLoop::MainLoopService>();
    auto user = std::make_unique<Services::User::UserService>(*corePersistence);
    // The consent service gets the erase-and-quit step as a callback and so needs no knowledge of
    // this registry.
    auto gdpr =
        std::make_unique<Services::Gdpr::GdprService>(*corePersistence, [] { DeleteAllAndQuit(); });
    auto att = std::make_unique<Services::Att::AttService>(*mainLoop);
    std::vector<std::unique_ptr<Services::Analytics::IAnalyticsAdapter>> adapters;
    adapters.push_back(std::make_unique<Services::Analytics::AppsflyerAnalyticsAdapter>(*mainLoop));
    adapters.push_back(
        std::make_unique<Services::Analytics::GameAnalyticsAdapter>(*corePersistence));
    // Takes the tracking service by reference, which is why that one is built before the adapters.
    adapters.push_back(std::make_unique<Services::Analytics::FacebookSDKAdapter>(*mainLoop, *att));
    auto analytics = std::make_unique<Services::Analytics::AnalyticsService>(
        *corePersistence, *user, *att, *mainLoop, std::move(adapters));
    auto abTest = std::make_unique<Services::Analytics::ABTest::ABTestService>(*corePersistence,
                                                                               *user, *analytics);
    auto audio = std::make_unique<Services::Audio::AudioService>(*corePersistence);
    auto haptic = std::make_unique<Services::Haptic::HapticService>(*corePersistence);
    auto notification =
        std::make_unique<Services::Notification::NotificationService>(*corePersistence);
    auto rate = std::make_unique<Services::Rate::RateService>(*mainLoop);
    auto crashlytics = std::make_unique<Services::Backend::CrashlyticsService>(*firebase);

    // Subscribed before any OnInit runs, so an answer given during a service's own initialisation
    // is not missed.
    consentSubscription = gdpr->OnConsent.Subscribe(&AppServices::OnGdprConsent);
    trackingSubscription =
        att->OnAuthorizationTracked.Subscribe(&AppServices::OnAuthorizationTracked);
    // Taken now because the unique_ptr is empty after the move below, while the loop is still
    // needed to start the routine.
    IMainLoopService& loop = *mainLoop;

    Services::ServiceLocator& locator = *serviceLocator;
    // Registered under its concrete type; the others go under their interfaces, and a lookup has
    // to name the same type.
    locator.Register<Services::Backend::FirebaseService>(std::move(firebase));
    locator.Register<IPersistenceService>(std::move(database));
    locator.Register<ICorePersistenceService>(std::move(corePersistence));
    locator.Register<IMainLoopService>(std::move(mainLoop));
    locator.Register<IUserService>(std::move(user));
    locator.Register<IGdprService>(std::move(gdpr));
    locator.Register<IAttService>(std::move(att));
    locator.Register<IAnalyticsService>(std::move(analytics));
    locator.Register<IABTestService>(std::move(abTest));
    locator.Register<IAudioService>(std::move(audio));
    locator.Register<IHapticService>(std::move(haptic));
    locator.Register<INotification>(std::move(notification));
    locator.Register<IErrorReportingService>(std::move(crashlytics));
    locator.Register<IRateService>(std::move(rate));

    // Comes after the last registration, since the routine takes the list of services from the
    // locator and looks up two of them by type.
    initRoutine = loop.AttachCoroutine(InitServices());
}

Engine::Routine AppServices::InitServices() {
    // The list is a copy held for the whole routine, which may be suspended for many frames
    // between two services.
    const std::vector<IService*> services = Locator().GetServices();
    // Kept as IService pointers so that they can be compared with the entries of the list.
    IService* gdpr = Locator().GetService<IGdprService>();
    IService* att = Locator().GetService<IAttService>();
    for (IService* service : services) {
        // Checked before each service, the first included, and again every frame while closed. A
        // player who takes ten seconds to answer holds up the remaining services that long.
        while (!CanInitializeNewService()) {
            co_await Engine::NextFrame{};
        }
        service->OnInit();
        ++initializedCount;
        // The flag is set after OnInit returns, so the gate can hold back the services that follow
        // but not this one.
        if (service == gdpr) {
            isGdprInitialized = true;
        } else if (service == att) {
            isAttInitialized = true;
        }
    }
    OnInitialized.Invoke(true);
    // Set after the event, so subscribers run while isInitialized is still false.
    isInitialized = true;
}

bool AppServices::IsGateOpen(bool gdprInitialized, bool consentReceived, bool attInitialized,
                             bool attAnswered) {
    // While consent is pending, only a tracking service that is both initialised and answered
    // opens the gate. With the arguments true, false, false, false it stays shut until consent
    // arrives; with true, false, true, true it is open.
    if (gdprInitialized && !consentReceived) {
        return attInitialized && attAnswered;
    }
    // Reached before the consent service is initialised or once consent is given. All four false
    // gives open, so start-up can begin; true, true, true, false gives shut until the tracking
    // answer comes.
    return !attInitialized || attAnswered;
}

bool AppServices::CanInitializeNewService() {
    return IsGateOpen(isGdprInitialized, isConsentReceived, isAttInitialized,
                      isAttAuthorizationReceived);
}

void AppServices::OnGdprConsent(bool val) {
    // A refusal changes nothing: the gate keeps waiting, and a consent given earlier is not
    // withdrawn.
    if (val) {
        isConsentReceived = true;
    }
}

void AppServices::OnAuthorizationTracked(Services::Att::AttStatus /*status*/) {
    // Any answer counts, a refusal as well, because the gate waits for the decision and not for a
    // permission.
    isAttAuthorizationReceived = true;
}

void AppServices::DeleteAllAndQuit() {
    Tolv::Framework::Utils::Dbg::Log("Deleting all player data and quitting");
    isDataDeleted = true;
    Engine::PlayerPrefs& prefs = Engine::PlayerPrefs::Shared();
    prefs.DeleteAll();
    // Writes the emptied preferences out. It has to precede the removal of files below, or it
    // could create the preferences file again.
    prefs.Save();
    // The erasure can be asked for without a registry, and the accessor would throw then.
    if (serviceLocator != nullptr && serviceLocator->HasService<IPersistenceService>()) {
        Persistence().RemoveAll();
    }
    // The player preferences file itself goes too, with every kept-aside copy and the platform
    // stand-ins' files (logs carrying the user id, the notification schedule).
    const std::vector<std::string> left = Services::Gdpr::PlayerDataEraser::RemoveFiles();
    if (left.empty()) {
        Tolv::Framework::Utils::Dbg::Log("All data the game stored for the player is deleted");
    } else {
        std::string paths;
        for (const std::string& path : left) {
            // The separator goes before every path but the first, so two paths a and b become "a,
            // b".
            paths += (paths.empty() ? "" : ", ") + path;
        }
        Tolv::Framework::Utils::Dbg::LogError("Deleting the player's data left " + paths);
    }
    // Without a running frame driver the data is still erased and the call simply returns.
    if (Engine::FrameDriver* driver = Engine::FrameDriver::Current()) {
        driver->Quit();
    }
}

void AppServices::Destroy() {
    // Makes repeated calls harmless, including the one from Reset after an earlier Destroy.
    if (serviceLocator == nullptr || isDestroyed) {
        return;
    }
    // Stopped before the services are destroyed, because the routine holds plain pointers to them
    // and would otherwise go on to call OnInit.
    initRoutine.Stop();
    // Assigning empty subscriptions drops the two callbacks, so a late answer can't change the
    // gate's flags.
    consentSubscription = Engine::Subscription();
    trackingSubscription = Engine::Subscription();
    serviceLocator->Destroy();
    isDestroyed = true;
}

void AppServices::Reset() {
    // Has to run while the locator still exists and before isDestroyed is cleared below, since
    // Destroy sets that flag.
    Destroy();
    serviceLocator.reset();
    initializedCount = 0;
    isInitialized = false;
    isGdprInitialized = false;
    isConsentReceived = false;
    isAttInitialized = false;
    isAttAuthorizationReceived = false;
    isDestroyed = false;
    // Cleared here and not in Initialize, so the mark of an erasure outlasts a registry that is
    // merely made again.
    isDataDeleted = false;
}

Services::ServiceLocator& AppServices::Locator() {
    // Tests for the locator object alone: after Destroy it is still there, and it is gone after
    // Reset.
    if (serviceLocator == nullptr) {
        throw std::logic_error("AppServices is used before Initialize");
    }
    return *serviceLocator;
}

// Like the accessors below, this searches the locator on every call. The reference belongs to the
// current registry and must not be kept past Destroy.
IMainLoopService& AppServices::MainLoop() {
    return GetService<IMainLoopService>();
}
IPersistenceService& AppServices::Persistence() {
    return GetService<IPersistenceService>();
}
ICorePersistenceService& AppServices::CorePersistenceService() {
    return GetService<ICorePersistenceService>();
}
IUserService& AppServices::UserService() {
    return GetService<IUserService>();
}
IGdprService& AppServices::Gdpr() {
    return GetService<IGdprService>();
}
IAttService& AppServices::Att() {
    return GetService<IAttService>();
}
IAnalyticsService& AppServices::Analytics() {
    return GetService<IAnalyticsService>();
}
IABTestService& AppServices::AbTestService() {
    return GetService<IABTestService>();
}
IAudioService& AppServices::Audio() {
    return GetService<IAudioService>();
}
IHapticService& AppServices::Haptic() {
    return GetService<IHapticService>();
}
INotification& AppServices::Notification() {
    return GetService<INotification>();
}
IRateService& AppServices::Rate() {
    return GetService<IRateService>();
}
IErrorReportingService& AppServices::ErrorReporting() {
    return GetService<IErrorReportingService>();
}

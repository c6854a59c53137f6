#pragma once
// The registry of the platform-facing services, built by Initialize and registered (this is
// also the order of initialisation; destruction runs in reverse):
//
//    1 FirebaseService          back-end readiness (no accessor)
//    2 IPersistenceService      DatabaseService ("gameDB")
//    3 ICorePersistenceService  CorePersistenceService
//    4 IMainLoopService         MainLoopService
//    5 IUserService             UserService
//    6 IGdprService             GdprService
//    7 IAttService              AttService
//    8 IAnalyticsService        AnalyticsService (attribution, game-analytics, social adapters)
//    9 IABTestService           ABTestService
//   10 IAudioService            AudioService
//   11 IHapticService           HapticService
//   12 INotification            NotificationService
//   13 IErrorReportingService   CrashlyticsService
//   14 IRateService             RateService
//
// The services are initialised one after another by a routine of the main loop that tests a
// gate before each one: while the consent service is initialised and consent has not been
// given, start-up waits (frame after frame) before the tracking service. A returning player
// therefore gets every service initialised, and OnInitialized(true) raised, inside Initialize.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/ab_test/IABTestService.h"
#include "app/analytics/IAnalyticsAdapter.h"
#include "app/analytics/IAnalyticsService.h"
#include "app/audio/IAudioService.h"
#include "app/backend/IErrorReportingService.h"
#include "app/consent/IGdprService.h"
#include "app/haptics/IHapticService.h"
#include "app/notifications/INotification.h"
#include "app/rate/IRateService.h"
#include "app/tracking/IAttService.h"
#include "app/user/IUserService.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "framework/main_loop/IMainLoopService.h"
#include "framework/persistence/ICorePersistenceService.h"
#include "framework/persistence/IPersistenceService.h"
#include "framework/services/ServiceLocator.h"

class AppServices {
public:
    AppServices() = delete;

    /// Builds, registers and starts initialising the services. Throws std::logic_error when the
    /// registry exists already.
    static void Initialize();
    /// Raised with true once the last service has been initialised (before IsInitialized turns
    /// true).
    static inline Engine::Event<bool> OnInitialized;
    static bool IsInitialized() { return isInitialized; }
    static bool IsDestroyed() { return isDestroyed; }
    /// Whether Initialize made the services and Destroy has not taken them down yet.
    static bool Exists() { return serviceLocator != nullptr && !isDestroyed; }
    /// OnDestroy of every service in reverse order, then the services go.
    static void Destroy();

    /// The service registered under T (MissingServiceError when there is none).
    template <class T>
    static T& GetService() {
        return *Locator().GetService<T>();
    }

    static Tolv::Framework::Services::MainLoop::IMainLoopService& MainLoop();
    static Tolv::Framework::Services::Persistence::IPersistenceService& Persistence();
    static Tolv::Framework::Services::Persistence::ICorePersistenceService&
    CorePersistenceService();
    static Tolv::Framework::Services::User::IUserService& UserService();
    static Tolv::Framework::Services::Gdpr::IGdprService& Gdpr();
    static Tolv::Framework::Services::Att::IAttService& Att();
    static Tolv::Framework::Services::Analytics::IAnalyticsService& Analytics();
    static Tolv::Framework::Services::Analytics::ABTest::IABTestService& AbTestService();
    static Tolv::Framework::Services::Audio::IAudioService& Audio();
    static Tolv::Framework::Services::Haptic::IHapticService& Haptic();
    static Tolv::Framework::Services::Notification::INotification& Notification();
    static Tolv::Framework::Services::Rate::IRateService& Rate();
    static Tolv::Framework::Services::Backend::IErrorReportingService& ErrorReporting();

    /// The gate before each service, from the four flags.
    static bool CanInitializeNewService();
    /// The gate's rule on its own: while consent is initialised and not received, open only
    /// when tracking is initialised and answered; otherwise open unless tracking is initialised
    /// and has not answered.
    static bool IsGateOpen(bool gdprInitialized, bool consentReceived, bool attInitialized,
                           bool attAnswered);
    static void OnGdprConsent(bool val);
    static void OnAuthorizationTracked(Tolv::Framework::Services::Att::AttStatus status);

    /// The consent screen's delete action: every player preference and every stored row is
    /// deleted and the app quits. It needs nothing of the game registry, so it also works on
    /// the first-start consent screen; after it nothing may be saved again (IsDataDeleted).
    static void DeleteAllAndQuit();
    static bool IsDataDeleted() { return isDataDeleted; }

    /// The services initialised so far (tests).
    static std::size_t InitializedCount() { return initializedCount; }
    /// The locator (services in registration order); throws std::logic_error before Initialize.
    static Tolv::Framework::Services::ServiceLocator& Locator();
    /// Destroys what is left and forgets every flag (tests).
    static void Reset();

private:
    static Engine::Routine InitServices();

    static inline std::unique_ptr<Tolv::Framework::Services::ServiceLocator> serviceLocator;
    static inline Engine::RoutineHandle initRoutine;
    static inline Engine::Subscription consentSubscription;
    static inline Engine::Subscription trackingSubscription;
    static inline std::size_t initializedCount = 0;
    static inline bool isInitialized = false;
    static inline bool isGdprInitialized = false;
    static inline bool isConsentReceived = false;
    static inline bool isAttInitialized = false;
    static inline bool isAttAuthorizationReceived = false;
    static inline bool isDestroyed = false;
    static inline bool isDataDeleted = false;
};

/*
 * Game services are tied to application services through makers that MakeSetup records and that
 * look up what they need when they run. Initialize passes the setup on first and then installs two
 * static adapters, one for button feedback and one for the action queue system. Destroy detaches
 * these before the services they reach into go away. The accessors at the end cast the interface
 * found in the locator back to its concrete class.
 */
#include "app/game_registry/GameRegistry.h"

#include "app/registry/AppServices.h"
#include "gameplay/services/GameplayServices.h"
#include "ui_framework/controls/UIButtonFeedback.h"

namespace {

/// The buttons' feedback through the game's effect and analytics handlers.
class ButtonFeedback final : public Tolv::UISystem::IButtonSoundPlayer,
                             public Tolv::UISystem::IFtueEventSender {
public:
    // Tells the caller whether the handlers can be looked up yet, since this object outlives the
    // registry and may be asked before it exists.
    bool IsReady() const override { return GameServices::IsInitialized(); }
    void PlayStandartEffect(const std::string& soundPath, float volume, float pitch) override {
        // The handler is looked up on each call, so no reference to a service of a destroyed
        // registry is kept here.
        GameRegistry::EffectHandler().PlayStandartEffect(soundPath, volume, pitch);
    }
    int GetSessionIndex() const override { return AppServices::Analytics().GetSessionIndex(); }
    void SendFTUEEvent(const std::string& eventName) override {
        GameRegistry::AnalyticsHandler().SendFTUEEvent(eventName);
    }
};

ButtonFeedback& Feedback() {
    static ButtonFeedback feedback;
    return feedback;
}

/// The game root's last step: the system that updates the registry's action queues.
class ActionQueueSystems final : public IActionQueueSystemSource {
public:
    std::unique_ptr<Engine::Ecs::ISystem> CreateActionQueueSystem() override {
        // The queue is resolved when the system is created, not when this source is installed.
        return std::make_unique<ActionQueueSystem>(GameRegistry::ActionQueue());
    }
};

ActionQueueSystems& ActionQueueSource() {
    // A function-local static has one address for the whole run, which Destroy relies on when it
    // compares the installed source with this one.
    static ActionQueueSystems source;
    return source;
}

// A reference cast throws std::bad_cast when the service registered for the interface is of
// another class, for instance after a maker in the setup was replaced.
template <class TConcrete, class TInterface>
TConcrete& Concrete() {
    return dynamic_cast<TConcrete&>(GameServices::GetService<TInterface>());
}

} // namespace

GameServices::Setup GameRegistry::MakeSetup() {
    GameServices::Setup setup;
    // Read at once, unlike the makers below, so the main loop service must already be registered
    // when MakeSetup is called.
    setup.mainLoop = &AppServices::MainLoop();
    setup.data = [] { return std::make_unique<DataService>(AppServices::MainLoop()); };
    setup.save = [] {
        return std::make_unique<SaveService>(AppServices::Persistence(),
                                             AppServices::CorePersistenceService(),
                                             AppServices::MainLoop(), GameServices::Time());
    };
    setup.actionQueue = [] { return std::make_unique<ActionQueueService>(); };
    setup.storeHandler = [] {
        // The store handler gets two getters instead of references, so the analytics and effect
        // handlers need not exist yet when it is built.
        return std::make_unique<StoreHandlerService>(
            []() -> AnalyticsHandlerService& { return AnalyticsHandler(); },
            [] { return &EffectHandler(); }, GameServices::Time());
    };
    setup.effectHandler = [] {
        return std::make_unique<EffectHandlerService>(AppServices::Audio(), AppServices::Haptic(),
                                                      AppServices::MainLoop());
    };
    setup.notificationHandler = [] {
        return std::make_unique<NotificationHandlerService>(AppServices::Notification(),
                                                            AppServices::MainLoop());
    };
    setup.analyticsHandler = [] {
        return std::make_unique<AnalyticsHandlerService>(AppServices::Analytics());
    };
    setup.rateHandler = [] { return std::make_unique<RateHandlerService>(AppServices::Rate()); };
    setup.vfx = [] { return std::make_unique<VFXService>(); };
    return setup;
}

void GameRegistry::Initialize(const GameServices::Setup& setup) {
    // Must come first: the check for the action queue below asks the locator that this call sets
    // up.
    GameServices::Initialize(setup);
    if (AppServices::UserService().IsNewInstall()) {
        // HapticService stores this switch as well, so haptics stay off in later sessions until
        // EnableHaptic(true) is called.
        AppServices::Haptic().EnableHaptic(false);
    }
    Tolv::UISystem::UIButtonFeedback::SetSound(&Feedback());
    Tolv::UISystem::UIButtonFeedback::SetFtue(&Feedback());
    GameplayServices::SetMainLoop(setup.mainLoop);
    // A setup may leave the action queue out; a source installed then would have no queue to build
    // its system from.
    if (GameServices::Locator().HasService<IActionQueueService>()) {
        GameplayServices::SetActionQueueSystems(&ActionQueueSource());
    }
}

void GameRegistry::Destroy() {
    // A source installed by someone else is left in place.
    if (GameplayServices::ActionQueueSystems() == &ActionQueueSource()) {
        GameplayServices::SetActionQueueSystems(nullptr);
    }
    GameplayServices::SetMainLoop(nullptr);
    Tolv::UISystem::UIButtonFeedback::SetSound(nullptr);
    Tolv::UISystem::UIButtonFeedback::SetFtue(nullptr);
    GameServices::Destroy();
}

SaveService& GameRegistry::Save() {
    return Concrete<SaveService, ISaveService>();
}
DataService& GameRegistry::Data() {
    return Concrete<DataService, IDataService>();
}
ActionQueueService& GameRegistry::ActionQueue() {
    return Concrete<ActionQueueService, IActionQueueService>();
}
StoreHandlerService& GameRegistry::StoreHandler() {
    return Concrete<StoreHandlerService, IStoreHandlerService>();
}
EffectHandlerService& GameRegistry::EffectHandler() {
    return Concrete<EffectHandlerService, IEffectHandlerService>();
}
AnalyticsHandlerService& GameRegistry::AnalyticsHandler() {
    return Concrete<AnalyticsHandlerService, IAnalyticsHandlerService>();
}
RateHandlerService& GameRegistry::RateHandler() {
    return Concrete<RateHandlerService, IRateHandlerService>();
}
VFXService& GameRegistry::VFX() {
    return Concrete<VFXService, IVFXService>();
}

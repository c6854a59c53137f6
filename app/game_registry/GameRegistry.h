#pragma once
// The game registry built over the application registry: every game-level service made with what
// it needs of the application's services, the registry initialised, haptics switched off on a
// new install, gameplay handed the main loop (its routines, such as the icons of a collected
// drop) and the game root's last step (the action queues' system), and the buttons' tap sound and
// first-session click events routed to the effect and analytics handlers. The concrete services
// are reachable here by their own types.

#include "app/action_queue/ActionQueueService.h"
#include "app/analytics_handler/AnalyticsHandlerService.h"
#include "app/data/DataService.h"
#include "app/effects/EffectHandlerService.h"
#include "app/effects/VFXService.h"
#include "app/handlers/NotificationHandlerService.h"
#include "app/handlers/RateHandlerService.h"
#include "app/save/SaveService.h"
#include "app/services/GameServices.h"
#include "app/store/StoreHandlerService.h"

class GameRegistry {
public:
    GameRegistry() = delete;

    /// The makers of every game-level service built here; the application registry must be
    /// initialised. Other makers (the tutorial) may be added before Initialize.
    static GameServices::Setup MakeSetup();
    /// GameServices::Initialize with the setup, then haptics off on a new install, the main loop
    /// and the action queues' system handed to gameplay and the button feedback installed.
    static void Initialize(const GameServices::Setup& setup);
    static void Initialize() { Initialize(MakeSetup()); }
    /// Takes the button feedback and what gameplay was handed back and destroys the game
    /// registry.
    static void Destroy();

    static SaveService& Save();
    static DataService& Data();
    static ActionQueueService& ActionQueue();
    static StoreHandlerService& StoreHandler();
    static EffectHandlerService& EffectHandler();
    static AnalyticsHandlerService& AnalyticsHandler();
    static RateHandlerService& RateHandler();
    static VFXService& VFX();
};

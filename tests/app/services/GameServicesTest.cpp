/*
 * Checks how GameServices builds, initialises, hands out and destroys the game's services from a
 * Setup of maker functions. Most services are small classes that note their start and end in one
 * shared trace, which is how the order of calls is read back. The registry itself adds the view,
 * time and scene services, so a full setup of 11 makers gives 14. GameplayServices is checked
 * alongside, since gameplay code reaches the same objects through it. The registry is static, so
 * the fixture resets it after each test.
 */
#include "app/services/GameServices.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "gameplay/services/GameplayServices.h"
#include "tests/app/services/ServicesFixture.h"

namespace {

using Tolv::Framework::Services::IService;
using Tolv::Framework::Services::MissingServiceError;

// One list for the whole process, created at first use. It keeps the notes after the services that
// wrote them are gone, so a destruction can still be read back.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// A stand-in for a service built elsewhere: it notes its start and its end.
template <class TInterface>
class StandIn : public TInterface {
public:
    // The name is the only thing that tells one service's notes from another's in the trace.
    explicit StandIn(std::string serviceName) : name(std::move(serviceName)) {}
    void OnInit() override { Trace().push_back("init " + name); }
    void OnDestroy() override { Trace().push_back("destroy " + name); }

private:
    std::string name;
};

// Interfaces with further pure virtual methods need a class of their own, because the plain
// template would stay abstract and could not be built. The inherited constructor lets Make build
// these the same way.
class StandInSave final : public StandIn<ISaveService> {
public:
    using StandIn::StandIn;
    void SaveAll() override {}
};
class StandInAnalytics final : public StandIn<IAnalyticsHandlerService> {
public:
    using StandIn::StandIn;
    void SendEconEarnEvent(const std::string&, const std::string&, std::int32_t,
                           const std::string&) override {}
    void SendEconSpendEvent(const std::string&, const std::string&, std::int32_t,
                            const std::string&) override {}
    void SetPayloads() override {}
};
class StandInTutorial final : public StandIn<ITutorialService> {
public:
    using StandIn::StandIn;
    bool IsEnabled() const override { return true; }
};

// Returns a function, so nothing is built until the registry calls it. It holds just the pointer
// to the name, which therefore has to outlive the maker; string literals do.
template <class TInterface, class TService = StandIn<TInterface>>
GameServices::Maker<TInterface> Make(const char* name) {
    return [name] { return std::make_unique<TService>(name); };
}

class GameServicesTest : public ServicesFixture {
protected:
    // The trace outlives each test, so notes of the one before are dropped first.
    GameServicesTest() { Trace().clear(); }
    ~GameServicesTest() override { GameServices::Reset(); }

    GameServices::Setup FullSetup() {
        GameServices::Setup setup;
        // A plain pointer: the fixture keeps ownership of the main loop, which has to live as long
        // as the registry uses it.
        setup.mainLoop = mainLoop.get();
        setup.data = Make<IDataService>("data");
        setup.save = Make<ISaveService, StandInSave>("save");
        setup.actionQueue = Make<IActionQueueService>("action queue");
        setup.storeHandler = Make<IStoreHandlerService>("store handler");
        setup.effectHandler = Make<IEffectHandlerService>("effect handler");
        setup.notificationHandler = Make<INotificationHandlerService>("notification handler");
        setup.analyticsHandler = Make<IAnalyticsHandlerService, StandInAnalytics>("analytics");
        setup.rateHandler = Make<IRateHandlerService>("rate handler");
        setup.tutorial = Make<ITutorialService, StandInTutorial>("tutorial");
        setup.tutorialManager = Make<ITutorialManager>("tutorial manager");
        setup.vfx = Make<IVFXService>("vfx");
        return setup;
    }
};

// A null service gives false, since a dynamic_cast of a null pointer is null.
template <class T>
bool Is(IService* service) {
    return dynamic_cast<T*>(service) != nullptr;
}

TEST_F(GameServicesTest, FourteenServicesAreRegisteredAndInitialisedInTheirOrder) {
    GameServices::Initialize(FullSetup());
    const std::vector<IService*>& services = GameServices::Locator().GetServices();
    ASSERT_EQ(services.size(), 14u);
    // The position in this list is the order of registration, which the registry also follows when
    // it initialises the services.
    EXPECT_TRUE(Is<IViewService>(services[0]));
    EXPECT_TRUE(Is<IDataService>(services[1]));
    EXPECT_TRUE(Is<ITimeService>(services[2]));
    EXPECT_TRUE(Is<ISceneService>(services[3]));
    EXPECT_TRUE(Is<ISaveService>(services[4]));
    EXPECT_TRUE(Is<IActionQueueService>(services[5]));
    EXPECT_TRUE(Is<IStoreHandlerService>(services[6]));
    EXPECT_TRUE(Is<IEffectHandlerService>(services[7]));
    EXPECT_TRUE(Is<INotificationHandlerService>(services[8]));
    EXPECT_TRUE(Is<IAnalyticsHandlerService>(services[9]));
    EXPECT_TRUE(Is<IRateHandlerService>(services[10]));
    EXPECT_TRUE(Is<ITutorialService>(services[11]));
    EXPECT_TRUE(Is<ITutorialManager>(services[12]));
    EXPECT_TRUE(Is<IVFXService>(services[13]));

    // Only 11 of the 14 appear, because view, time and scene are real services that write nothing
    // to the trace. The others keep their relative order.
    const std::vector<std::string> initialised = {"init data",
                                                  "init save",
                                                  "init action queue",
                                                  "init store handler",
                                                  "init effect handler",
                                                  "init notification handler",
                                                  "init analytics",
                                                  "init rate handler",
                                                  "init tutorial",
                                                  "init tutorial manager",
                                                  "init vfx"};
    EXPECT_EQ(Trace(), initialised);
    // The accessor and the list must lead to the same object, here the twelfth service.
    EXPECT_EQ(&GameServices::Tutorial(), GameServices::Locator().GetServices()[11]);
}

TEST_F(GameServicesTest, DestroyEndsTheServicesInReverseOrderAndLeavesTheRegistryInitialised) {
    GameServices::Initialize(FullSetup());
    // Drops the "init" notes, so the count below covers destruction alone.
    Trace().clear();
    GameServices::Destroy();
    ASSERT_EQ(Trace().size(), 11u);
    // Last in, first out: a service can still use those initialised before it while it shuts down.
    EXPECT_EQ(Trace().front(), "destroy vfx");
    EXPECT_EQ(Trace().back(), "destroy data");

    // Destroy removes the services but leaves the flag set, so a true IsInitialized does not mean
    // that a service can be fetched. Check for the service itself where that matters.
    EXPECT_TRUE(GameServices::IsInitialized());
    EXPECT_THROW(GameServices::Time(), MissingServiceError);
    EXPECT_THROW(GameServices::View(), MissingServiceError);
}

TEST_F(GameServicesTest, GameplayReachesTheServicesItCallsWhileTheRegistryStands) {
    GameServices::Initialize(FullSetup());
    // Addresses are compared, not values: gameplay must get the registry's own objects. Time, view
    // and scene come as references, while the rest come as pointers that can be null.
    EXPECT_EQ(&GameplayServices::Time(), &GameServices::Time());
    EXPECT_EQ(&GameplayServices::View(), &GameServices::View());
    EXPECT_EQ(&GameplayServices::Scene(), &GameServices::Scene());
    EXPECT_EQ(GameplayServices::Save(), &GameServices::Save());
    EXPECT_EQ(GameplayServices::AnalyticsHandler(), &GameServices::AnalyticsHandler());
    EXPECT_EQ(GameplayServices::Tutorial(), &GameServices::Tutorial());

    GameServices::Destroy();
    // The two forms fail differently once the services are gone: the reference throws, the
    // pointers turn null, so callers of the latter have to test them.
    EXPECT_THROW(GameplayServices::Time(), std::logic_error);
    EXPECT_EQ(GameplayServices::Save(), nullptr);
    EXPECT_EQ(GameplayServices::Tutorial(), nullptr);
}

TEST_F(GameServicesTest, ServicesNotSuppliedAreLeftOutAndTheMainLoopIsRequired) {
    GameServices::Setup setup;
    // The missing main loop is noticed before the registry counts as initialised, so the same
    // setup can be completed and used again below.
    EXPECT_THROW(GameServices::Initialize(setup), std::invalid_argument);
    EXPECT_FALSE(GameServices::IsInitialized());

    setup.mainLoop = mainLoop.get();
    GameServices::Initialize(setup);
    EXPECT_EQ(GameServices::Locator().GetServices().size(), 3u) << "view, time and scene";
    // An absent service is an error through GameServices but a null pointer through
    // GameplayServices, which lets gameplay run without it.
    EXPECT_THROW(GameServices::Save(), MissingServiceError);
    EXPECT_EQ(GameplayServices::Save(), nullptr);
    // A second start is refused while the registry stands, even with a valid setup.
    EXPECT_THROW(GameServices::Initialize(setup), std::logic_error) << "initialised already";
}

} // namespace

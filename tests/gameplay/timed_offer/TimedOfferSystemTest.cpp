// Timed offers, run frame by frame in the game's order: creation, countdown, the Meta event
// systems, the Meta cleanup.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_model/generated/Meta/MetaCleanupSystems.h"
#include "data_model/generated/Meta/MetaEventSystems.h"
#include "engine/core/LogCapture.h"
#include "gameplay/timed_offer/CreateTimedOfferSystem.h"
#include "gameplay/timed_offer/TimedOfferTimeSystem.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

using ::testing::ElementsAre;

// Listens in two ways: remaining times come from the offer it is attached to, while removals are
// heard for any offer.
class OfferRecorder final : public ITimedOfferListener, public IAnyTimedOfferRemovedListener {
public:
    std::vector<float> times;
    std::vector<std::string> ended;

    void OnTimedOffer(MetaEntity&, float remainingTime) override { times.push_back(remainingTime); }
    void OnAnyTimedOfferRemoved(MetaEntity& entity) override {
        // Stores the creation index as text, since the entity itself is destroyed when its offer
        // ends and could not be read afterwards.
        ended.push_back(std::to_string(entity.creationIndex()));
    }
};

class TimedOfferTest : public ::testing::Test {
protected:
    // Creation comes before the countdown, and the event systems before the cleanup, so listeners
    // are told about a change in the same frame. The countdown reads frame.time, which Frame sets
    // before it runs the systems.
    TimedOfferTest() {
        frame.Add<CreateTimedOfferSystem>(contexts);
        frame.Add<TimedOfferTimeSystem>(contexts, frame.time);
        frame.Add<MetaEventSystems>(contexts);
        frame.Add<MetaCleanupSystems>(contexts);
        frame.Initialize();
        // The removal listener sits on an entity of its own, so it outlives the offers it reports
        // on.
        listener = contexts.meta().CreateEntity();
        listener->AddAnyTimedOfferRemovedListener(&recorder);
    }

    // An offer finds its configuration through the unique id, so the same id must be given to both
    // entities.
    void Configure(const std::string& id, int duration) {
        ConfigEntity* entry = contexts.config().CreateEntity();
        entry->AddUniqueId(id);
        entry->AddTimedOfferConfig(duration, nullptr);
    }

    // A running offer, as a save restores it.
    MetaEntity& Running(float remainingTime) {
        MetaEntity* offer = contexts.meta().CreateEntity();
        offer->AddTimedOffer(remainingTime);
        return *offer;
    }

    std::size_t Offers() { return contexts.meta().GetGroup(MetaMatcher::TimedOffer()).Count(); }

    Contexts contexts;
    SystemsFrame frame;
    OfferRecorder recorder;
    MetaEntity* listener = nullptr;
};

TEST_F(TimedOfferTest, TheFlagStartsTheConfiguredCountdownAndIsCleared) {
    Configure("starter_pack", 3600);
    MetaEntity* offer = contexts.meta().CreateEntity();
    offer->AddUniqueId("starter_pack");
    offer->isCreateTimedOffer(true);
    offer->AddTimedOfferListener(&recorder);

    // A frame of zero length starts the offer without using up time, so the full 3600 remains.
    frame.Frame(0.0f);
    ASSERT_TRUE(offer->hasTimedOffer());
    EXPECT_EQ(offer->timedOffer().remainingTime, 3600);
    EXPECT_FALSE(offer->isCreateTimedOffer());

    // Once per whole second over its life, destroyed in the first frame below zero.
    for (int second = 1; second <= 3600; ++second) {
        frame.Frame(1.0f);
    }
    // After 3600 steps exactly 0 is left and the offer still exists. Whole numbers of this size
    // are exact in a float, so no rounding error builds up.
    EXPECT_EQ(Offers(), 1u);
    EXPECT_EQ(recorder.times.size(), 3601u); // the start, then 3599 ... 0
    EXPECT_EQ(recorder.times.back(), 0.0f);
    frame.Frame(1.0f);
    EXPECT_EQ(Offers(), 0u);
    EXPECT_EQ(recorder.ended.size(), 1u);
}

TEST_F(TimedOfferTest, AnOfferAtExactlyZeroLivesOneMoreFrame) {
    // The limit is below zero, not zero: 1 - 1 = 0 keeps the offer, and the next 0.01 s takes it
    // under.
    Running(1.0f);
    frame.Frame(1.0f);
    EXPECT_EQ(Offers(), 1u);
    EXPECT_TRUE(recorder.ended.empty());
    frame.Frame(0.01f);
    EXPECT_EQ(Offers(), 0u);
    EXPECT_EQ(recorder.ended.size(), 1u);
}

TEST_F(TimedOfferTest, OffersEndingInOneFrameAllGo) {
    // The indexes are read now because both entities are gone by the time they are compared.
    const int first = Running(0.2f).creationIndex();
    const int second = Running(0.5f).creationIndex();
    Running(5.0f);
    // Leaves -0.4, -0.1 and 4.4 s, so two offers end in one pass. Removing the first must not make
    // the system skip the second, and they are reported in creation order.
    frame.Frame(0.6f);
    EXPECT_EQ(Offers(), 1u);
    EXPECT_THAT(recorder.ended, ElementsAre(std::to_string(first), std::to_string(second)));
}

TEST_F(TimedOfferTest, AnOfferWithoutConfigurationIsNotStarted) {
    Engine::LogCapture log;
    MetaEntity* offer = contexts.meta().CreateEntity();
    offer->AddUniqueId("retired_pack");
    offer->isCreateTimedOffer(true);
    frame.Frame(0.0f);
    EXPECT_FALSE(offer->hasTimedOffer());
    // The flag is cleared even though nothing was started, so the request is not tried again each
    // frame. The log names the id that has no configuration.
    EXPECT_FALSE(offer->isCreateTimedOffer());
    EXPECT_TRUE(log.Contains("retired_pack"));
}

TEST_F(TimedOfferTest, ARunningOfferIsNotRestarted) {
    Configure("starter_pack", 3600);
    MetaEntity& offer = Running(10.0f);
    offer.AddUniqueId("starter_pack");
    offer.isCreateTimedOffer(true);
    frame.Frame(1.0f);
    // 10 - 1 = 9 shows that the request left the countdown alone. A restart would have put it near
    // 3600.
    EXPECT_EQ(offer.timedOffer().remainingTime, 9.0f);
}

} // namespace

// Named timers and paid skips, run frame by frame in the game's order: skip, timers, the event
// systems, the cleanup groups.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_model/generated/ContextsExtensions.h"
#include "data_model/generated/Game/GameCleanupSystems.h"
#include "data_model/generated/Game/GameEventSystems.h"
#include "data_model/generated/Meta/MetaCleanupSystems.h"
#include "engine/core/LogCapture.h"
#include "gameplay/constants/Constants.h"
#include "gameplay/timer/SkipTimerSystem.h"
#include "gameplay/timer/TimerExtensions.h"
#include "gameplay/timer/TimerSystem.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string GEM = Constants::Currency::GEM;

// What the Timer listeners of an entity hear: the ids of its active and expired timers.
class TimerRecorder final : public ITimerListener, public ITimerRemovedListener {
public:
    // What one call reported, kept apart from other calls so a test can tell how many
    // announcements there were.
    struct Heard {
        std::vector<std::string> active;
        std::vector<std::string> expired;
    };
    std::vector<Heard> heard;
    int removed = 0;

    void OnTimer(GameEntity&, const Engine::OrderedMap<std::string, TimerData>& activeTimers,
                 const Engine::OrderedMap<std::string, TimerData>& expiredTimers) override {
        // Copies the ids out during the call, because the expired timers are emptied from the
        // component before the frame ends.
        Heard h;
        for (const auto& entry : activeTimers) {
            h.active.push_back(entry.first);
        }
        for (const auto& entry : expiredTimers) {
            h.expired.push_back(entry.first);
        }
        heard.push_back(h);
    }
    void OnTimerRemoved(GameEntity&) override { ++removed; }
};

class TimerSystemTest : public ::testing::Test {
protected:
    // The skip system is added before the timers, so a paid skip expires its timer in the same
    // frame. The event systems come before the cleanup, so listeners hear of expired timers before
    // these are cleared away.
    TimerSystemTest() {
        frame.Add<SkipTimerSystem>(contexts);
        frame.Add<TimerSystem>(contexts, frame.time);
        frame.Add<GameEventSystems>(contexts);
        frame.Add<GameCleanupSystems>(contexts);
        frame.Add<MetaCleanupSystems>(contexts);
        frame.Initialize();
        entity.AddTimerListener(&recorder);
        entity.AddTimerRemovedListener(&recorder);
    }

    // Makes a new currency entity on each call without looking for an existing one, so ids must
    // not be repeated within a test.
    MetaEntity& Own(const std::string& id, double amount) {
        MetaEntity* currency = contexts.meta().CreateEntity();
        currency->AddUniqueId(id);
        currency->AddCurrency(amount);
        return *currency;
    }

    Contexts contexts;
    SystemsFrame frame;
    // Created from contexts, which must therefore be declared first. The context owns the entity,
    // so the fixture only keeps a reference.
    GameEntity& entity = *contexts.game().CreateEntity();
    TimerRecorder recorder;
};

TEST_F(TimerSystemTest, ATimerExpiresInTheFirstFrameItRunsPastItsDuration) {
    struct Case {
        float starting;
        float duration;
        float step;
        int activeFrames; // frames after which it is still active
    };
    // A timer that lands exactly on its duration is still active. In the first case 4 x 2.5 = 10
    // stays and the fifth frame, 12.5, expires. The second runs 8, 9, 10 and expires at 11. The
    // third goes past 0.5 in its first frame.
    const Case cases[] = {{0, 10, 2.5f, 4}, {8, 10, 1, 2}, {0, 0.5f, 1, 0}};
    for (const Case& c : cases) {
        TimerExtensions::AddTimer(entity, "build", c.duration, false, std::nullopt, c.starting);
        for (int i = 0; i < c.activeFrames; ++i) {
            frame.Frame(c.step);
            ASSERT_TRUE(TimerExtensions::HasTimer(entity, "build")) << c.duration << " " << i;
        }
        // Drops the earlier announcements, so the check on the last one can only see the expiring
        // frame.
        recorder.heard.clear();
        frame.Frame(c.step);
        EXPECT_FALSE(TimerExtensions::HasTimer(entity, "build"));
        ASSERT_FALSE(recorder.heard.empty());
        EXPECT_THAT(recorder.heard.back().expired, ElementsAre("build")) << c.duration;
        EXPECT_FALSE(entity.hasTimer()); // gone at the end of that frame
    }
    // The removal happens in the cleanup pass, so its listeners hear it in the next frame (the
    // earlier cases had a new timer by then).
    EXPECT_EQ(recorder.removed, 0);
    // No time passes here. The frame only lets the event systems deliver the removal.
    frame.Frame(0.0f);
    EXPECT_EQ(recorder.removed, 1);
}

TEST_F(TimerSystemTest, TimersAnnounceWholeSecondsAndTheEntityKeepsItsOtherTimers) {
    TimerExtensions::AddTimer(entity, "short", 1.0f);
    TimerExtensions::AddTimer(entity, "long", 3.0f);
    // Delivers the announcement for the newly added timers, which is then thrown away so that only
    // later ones are counted.
    frame.Frame(0.0f);
    recorder.heard.clear();

    // At 0.5 s neither timer has reached a new whole second, so nothing is announced.
    frame.Frame(0.5f);
    EXPECT_THAT(recorder.heard, IsEmpty());
    // Both timers go from 0.5 to 1.25 s. The second passed by "long" and the end of "short" share
    // one announcement, because listeners hear per entity and not per timer.
    frame.Frame(0.75f); // both pass 1 s, and "short" expires
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_THAT(recorder.heard[0].active, ElementsAre("long"));
    EXPECT_THAT(recorder.heard[0].expired, ElementsAre("short"));
    ASSERT_TRUE(entity.hasTimer());
    EXPECT_THAT(entity.timer().expiredTimers, IsEmpty());
    EXPECT_FLOAT_EQ(entity.timer().activeTimers.at("long").current, 1.25f);
}

TEST_F(TimerSystemTest, BlockedTimersDoNotAdvanceUntilUnblocked) {
    TimerExtensions::AddTimer(entity, "build", 10.0f);
    frame.Frame(1.0f);
    // While the entity carries this component its timers stand still: the 5 s frame leaves the
    // timer at 1. After the removal it goes on from there to 6, and the blocked time is not made
    // up.
    entity.AddBlocked({"tutorial"});
    frame.Frame(5.0f);
    EXPECT_FLOAT_EQ(entity.timer().activeTimers.at("build").current, 1.0f);
    entity.RemoveBlocked();
    frame.Frame(5.0f);
    EXPECT_FLOAT_EQ(entity.timer().activeTimers.at("build").current, 6.0f);
}

TEST_F(TimerSystemTest, AddHasAndRemove) {
    Engine::LogCapture log;
    EXPECT_FALSE(TimerExtensions::HasTimer(entity, "build"));
    TimerExtensions::RemoveTimer(entity, "build"); // nothing to remove
    // Starts 4 s into its 10 s, with a skip price of 5 gems.
    TimerExtensions::AddTimer(entity, "build", 10.0f, true, TimerSkipData{GEM, 5}, 4.0f);
    EXPECT_TRUE(TimerExtensions::HasTimer(entity, "build"));
    EXPECT_EQ(entity.timer().activeTimers.at("build"),
              (TimerData{4.0f, 10.0f, true, TimerSkipData{GEM, 5}}));

    TimerExtensions::AddTimer(entity, "build", 20.0f); // still running: restarted, with a warning
    // The restart keeps nothing of the old timer: elapsed time, flag and skip price all return to
    // their defaults.
    EXPECT_EQ(entity.timer().activeTimers.at("build"), (TimerData{0.0f, 20.0f, false, {}}));
    // Exactly one warning also shows that removing a missing timer and adding the first one logged
    // nothing.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);

    TimerExtensions::RemoveTimer(entity, "build");
    EXPECT_FALSE(TimerExtensions::HasTimer(entity, "build"));
}

TEST_F(TimerSystemTest, APaidSkipExpiresTheTimerInTheSameFrame) {
    struct Case {
        double owned;
        bool priced;
        const char* timerId;
        bool expires;
    };
    const Case cases[] = {
        {5, true, "build", true},    // affordable: paid and expired
        {4, true, "build", false},   // not affordable: nothing happens
        {5, false, "build", false},  // no skip price: ignored
        {5, true, "unknown", false}, // no such timer: ignored
    };
    for (const Case& c : cases) {
        // Currencies from earlier cases stay in the context, so each case needs its own id. Three
        // cases own 5, so the timer name and the price flag are added to the id to tell them
        // apart.
        MetaEntity& gem =
            Own(GEM + std::to_string(c.owned) + c.timerId + std::to_string(c.priced), c.owned);
        const std::string gemId = gem.uniqueId().id;
        std::optional<TimerSkipData> price;
        if (c.priced) {
            price = TimerSkipData{gemId, 5};
        }
        TimerExtensions::AddTimer(entity, "build", 60.0f, false, price);
        // The request names a timer, and the last case asks for one that the entity does not have.
        entity.ReplaceSkipTimer(c.timerId);
        recorder.heard.clear();
        // Far shorter than the 60 s timer, so only the skip can make it expire.
        frame.Frame(0.1f);

        // The list is tested for being empty first, because a frame may announce nothing and
        // back() needs an element.
        const bool expired = !recorder.heard.empty() && !recorder.heard.back().expired.empty();
        EXPECT_EQ(expired, c.expires) << c.owned << c.priced << c.timerId;
        // A skip that goes through takes the whole price, 5 - 5 = 0. In the refused or ignored
        // cases the owned amount is untouched.
        EXPECT_EQ(gem.currency().amount, c.expires ? 0 : c.owned);
        EXPECT_EQ(TimerExtensions::HasTimer(entity, "build"), !c.expires);
        EXPECT_FALSE(entity.hasSkipTimer()); // the request ends with the frame
        // Clears a timer that is still running, and the empty frame handles what is pending, so
        // the next case starts without leftovers.
        TimerExtensions::RemoveTimer(entity, "build");
        frame.Frame(0.0f);
    }
}

} // namespace

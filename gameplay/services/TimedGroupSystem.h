#pragma once
// The base of the systems that advance the members of one group by the game's frame time each
// frame (recharges, infinite-use times, offers, named timers). The group is taken when the
// system initialises; each execute, while the group has members, hands every member of a snapshot
// of it to Advance, so that members may leave the group while they are advanced.

#include <utility>
#include <vector>

#include "engine/ecs/Context.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/ISystem.h"
#include "engine/ecs/Matcher.h"
#include "framework/time/TimeHelper.h"
#include "gameplay/services/ITimeService.h"

template <class TEntity>
class TimedGroupSystem : public Engine::Ecs::IInitializeSystem, public Engine::Ecs::IExecuteSystem {
public:
    void Initialize() override { group = &context.GetGroup(matcher); }

    void Execute() override {
        if (group == nullptr || group->Count() == 0) {
            return;
        }
        const float deltaTime = time.DeltaTime();
        ForEachMember([&](TEntity& entity) { Advance(entity, deltaTime); });
    }

protected:
    TimedGroupSystem(Engine::Ecs::Context<TEntity>& groupContext, Engine::Ecs::Matcher groupMatcher,
                     ITimeService& timeService)
        : context(groupContext)
        , matcher(std::move(groupMatcher))
        , time(timeService) {}

    virtual void Advance(TEntity& entity, float deltaTime) = 0;

    // Moves a timer value by `delta` in place; true when that crosses a whole second (when a
    // timer announces itself).
    template <class TValue>
    static bool StepSeconds(TValue& value, TValue delta) {
        const TValue old = value;
        value += delta;
        return Tolv::Framework::Utils::TimeHelper::IsSecondChanged(old, value);
    }

    // Calls `visit` with each member of a snapshot of the group (none before Initialize).
    template <class TVisit>
    void ForEachMember(TVisit&& visit) {
        if (group == nullptr || group->Count() == 0) {
            return;
        }
        group->GetEntities(snapshot);
        for (TEntity* entity : snapshot) {
            visit(*entity);
        }
        snapshot.clear();
    }

private:
    Engine::Ecs::Context<TEntity>& context;
    Engine::Ecs::Matcher matcher;
    ITimeService& time;
    Engine::Ecs::Group<TEntity>* group = nullptr;
    std::vector<TEntity*> snapshot;
};

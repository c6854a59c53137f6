#pragma once
// Records the steps of start-up with the real time since launch and the frame count, and sends
// them as "load_funnel" analytics events, at most one per frame at the end of the frame, from the
// first frame end at which the application registry is initialised.

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

struct LoadFunnelData {
    std::string step;
    float duration = 0;
    std::int32_t frame = 0;
};

class AppLoadFunnelEventController final : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr const char* EVENT_NAME = "load_funnel";
    };

    AppLoadFunnelEventController() = default;
    // Scene data only: the queue and the sending routine belong to the running one.
    AppLoadFunnelEventController(const AppLoadFunnelEventController& other) : Component(other) {}
    ~AppLoadFunnelEventController() override;

    /// The last one created (null once it is gone).
    static AppLoadFunnelEventController* Instance() { return instance; }
    /// Records a step on the last one created; nothing without one.
    static void Record(const std::string& step);

    void AddStep(const std::string& step);
    const std::deque<LoadFunnelData>& Queued() const { return loadFunnelEventsData; }

    static void RegisterType();

protected:
    void OnCreated() override;

private:
    Engine::Routine SendAtFrameEnds();

    static inline AppLoadFunnelEventController* instance = nullptr;
    std::deque<LoadFunnelData> loadFunnelEventsData;
};

#pragma once
// The step components a tutorial step's template is built from (besides the swipe counter, the
// next button and the clickable area, which have headers of their own):
//   BlockInput           blocks every touch while the step is shown;
//   CompleteTutorialFlow records a flow as completed when the step is entered;
//   FadeInTutorialStep   fades a canvas group in after a delay, touchable once it is in;
//   HighlightBoard       lifts board pieces (by configuration id) or lights cells above the
//                        highlight overlay; the piece ids win when both are listed;
//   HighlightUI          lifts UI elements (by highlighter id) above the darkened overlay;
//   ResizeForWorld       scales its rectangle so that world-sized art keeps its size on narrow
//                        screens;
//   SetWorldPosition     moves its object to a world position, at once or some frames later.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/records/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "screens/tutorial/ITutorialStep.h"

namespace Engine::Ui {
class CanvasGroup;
} // namespace Engine::Ui

class BlockInput final : public Engine::Component, public ITutorialStep {
public:
    BlockInput() = default;
    BlockInput(const BlockInput& other) : Component(other), ITutorialStep() {}
    void Enter(const std::string& id) override;
    void Exit() override;

private:
    bool blocking = false;
};

class CompleteTutorialFlow final : public Engine::Component, public ITutorialStep {
public:
    std::string flowId;

    CompleteTutorialFlow() = default;
    CompleteTutorialFlow(const CompleteTutorialFlow& other)
        : Component(other)
        , ITutorialStep()
        , flowId(other.flowId) {}
    void Enter(const std::string& id) override;
    void Exit() override {}
};

class FadeInTutorialStep final : public Engine::Component, public ITutorialStep {
public:
    Engine::Handle<Engine::Ui::CanvasGroup> canvasGroup;
    float duration = 0.25f;
    float delay = 0;

    FadeInTutorialStep() = default;
    FadeInTutorialStep(const FadeInTutorialStep& other)
        : Component(other)
        , ITutorialStep()
        , canvasGroup(other.canvasGroup)
        , duration(other.duration)
        , delay(other.delay) {}
    void Enter(const std::string& id) override;
    void Exit() override {}

private:
    Engine::Routine Fade();
};

class HighlightBoard final : public Engine::Component, public ITutorialStep {
public:
    std::vector<std::string> pieceIds;
    std::vector<Engine::Vector2Int> tilePositions;
    bool useSortingOrders = false;

    HighlightBoard() = default;
    HighlightBoard(const HighlightBoard& other)
        : Component(other)
        , ITutorialStep()
        , pieceIds(other.pieceIds)
        , tilePositions(other.tilePositions)
        , useSortingOrders(other.useSortingOrders) {}
    void Enter(const std::string& id) override;
    void Exit() override;
};

class HighlightUI final : public Engine::Component, public ITutorialStep {
public:
    struct Data {
        std::string id;
        bool raycast = false;

        TOLV_FIELDS(Data, TOLV_FIELD(id), TOLV_FIELD(raycast))
    };

    std::vector<Data> objects;

    HighlightUI() = default;
    HighlightUI(const HighlightUI& other)
        : Component(other)
        , ITutorialStep()
        , objects(other.objects) {}
    void Enter(const std::string& id) override;
    void Exit() override;
};

class ResizeForWorld final : public Engine::Component, public ITutorialStep {
public:
    ResizeForWorld() = default;
    ResizeForWorld(const ResizeForWorld& other) : Component(other), ITutorialStep() {}
    void Enter(const std::string& id) override;
    void Exit() override {}

    /// The scale for a screen of that size in pixels.
    static Engine::Vector3 ScaleFor(float screenWidth, float screenHeight);
};

class SetWorldPosition final : public Engine::Component, public ITutorialStep {
public:
    Engine::Vector3 worldPosition;
    std::int32_t frameDelay = 0;

    SetWorldPosition() = default;
    SetWorldPosition(const SetWorldPosition& other)
        : Component(other)
        , ITutorialStep()
        , worldPosition(other.worldPosition)
        , frameDelay(other.frameDelay) {}
    void Enter(const std::string& id) override;
    void Exit() override {}
};

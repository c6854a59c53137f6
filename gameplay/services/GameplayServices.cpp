/*
 * Answers gameplay's requests for services, in one of three ways when nothing is set. Time, view
 * and scene throw through Required; the text format and the state transition fall back to a static
 * default defined here; the camera and the UI parent come back null. The defaults live until the
 * program exits, while a service that was set lives only as long as its owner keeps it.
 */
#include "gameplay/services/GameplayServices.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include <string>

namespace {

// The name serves the message only: "time" gives "GameplayServices: no time service is set; ...".
template <class T>
T& Required(T* service, const char* name) {
    if (service == nullptr) {
        throw std::logic_error(std::string("GameplayServices: no ") + name +
                               " service is set; the game registry sets it before the game's "
                               "systems are built");
    }
    return *service;
}

// Plays nothing: each animation is complete as soon as it is asked for.
class ImmediateGameStateTransition final : public IGameStateTransitionUI {
public:
    void AnimateAppear(std::function<void()> onComplete) override { Complete(onComplete); }
    void AnimateDisappear(std::function<void()> onComplete) override { Complete(onComplete); }

private:
    // Runs the callback before the Animate call returns, so a caller must have its own state ready
    // before it asks. An empty callback is skipped, because calling an empty std::function throws.
    static void Complete(const std::function<void()>& onComplete) {
        if (onComplete) {
            onComplete();
        }
    }
};

// Whole numbers, rounded down, for every amount.
class WholeNumberFormat final : public ITextFormat {
public:
    // Floor goes towards minus infinity: 12.9 gives "12" and -0.5 gives "-1". Infinity and NaN
    // give "0", since converting them to an integer is undefined.
    std::string FormatNumber(double value) const override {
        return std::isfinite(value) ? std::to_string(static_cast<long long>(std::floor(value)))
                                    : std::string("0");
    }
    std::string FormatCurrency(const std::string& /*currencyId*/, double amount) const override {
        return FormatNumber(amount);
    }
};

} // namespace

const ITextFormat& GameplayServices::TextFormat() {
    static const WholeNumberFormat wholeNumbers;
    return textFormat != nullptr ? *textFormat : wholeNumbers;
}

ITimeService& GameplayServices::Time() {
    return Required(time, "time");
}

IViewService& GameplayServices::View() {
    return Required(view, "view");
}

ISceneService& GameplayServices::Scene() {
    return Required(scene, "scene");
}

IGameStateTransitionUI& GameplayServices::GameStateTransition() {
    static ImmediateGameStateTransition immediate;
    return gameStateTransition != nullptr ? *gameStateTransition : immediate;
}

Engine::Camera* GameplayServices::UICamera() {
    return uiCamera.Get();
}

void GameplayServices::SetUICamera(Engine::Camera* camera) {
    uiCamera = Engine::Handle<Engine::Camera>(camera);
}

Engine::SceneObject* GameplayServices::ContextUIParent() {
    return contextUIParent.Get();
}

void GameplayServices::SetContextUIParent(Engine::SceneObject* parent) {
    contextUIParent = Engine::Handle<Engine::SceneObject>(parent);
}

// Drops the pointers without calling or deleting the services. Afterwards Time, View and Scene
// throw again and the other getters return null or their default. A newly added service has to be
// cleared here too, or its old pointer would survive the reset.
void GameplayServices::Reset() {
    analyticsHandler = nullptr;
    time = nullptr;
    view = nullptr;
    scene = nullptr;
    save = nullptr;
    tutorial = nullptr;
    gameStateTransition = nullptr;
    actionQueueSystems = nullptr;
    screens = nullptr;
    flyingObjects = nullptr;
    textFormat = nullptr;
    mainLoop = nullptr;
    uiCamera = Engine::Handle<Engine::Camera>();
    contextUIParent = Engine::Handle<Engine::SceneObject>();
}

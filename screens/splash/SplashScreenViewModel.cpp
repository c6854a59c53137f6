/*
 * Announces progress changes to the bindings and runs the closing fade as a routine spread over
 * several frames. Close sets the starting state and starts Fade, which ends by deactivating the
 * screen's object.
 */
#include "screens/splash/SplashScreenViewModel.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

void SplashScreenViewModel::SetCurrent(double value) {
    current = value;
    OnPropertyChanged("Current");
}

void SplashScreenViewModel::SetMax(double value) {
    max = value;
    OnPropertyChanged("Max");
}

void SplashScreenViewModel::Close() {
    if (Engine::SceneObject* barObject = bar.Get()) {
        barObject->SetActive(false);
    }
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1.0f;
    }
    closing = true;
    StartRoutine(Fade());
}

Engine::Routine SplashScreenViewModel::Fade() {
    for (int frame = 0; frame < Constants::FRAMES_BEFORE_FADE; ++frame) {
        co_await Engine::NextFrame{};
    }
    float t = 0;
    // With frames of 0.2 s alpha takes the values 1, 0.6 and 0.2, then t is 0.6 and the loop ends;
    // the deactivation below hides what is left.
    while (t < Constants::FADE_SECONDS) {
        if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
            group->alpha = 1.0f - t / Constants::FADE_SECONDS;
        }
        t += static_cast<float>(Engine::Time::DeltaTime());
        co_await Engine::NextFrame{};
    }
    GetSceneObject().SetActive(false);
}

void SplashScreenViewModel::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<SplashScreenViewModel>("SplashScreenViewModel")
        .Reference("canvasGroup", &SplashScreenViewModel::canvasGroup)
        .Reference("bar", &SplashScreenViewModel::bar);
}

#pragma once
// The splash screen shown while the game starts: a progress bar of Current out of Max, and a
// fade-out once start-up has completed. Close hides the bar at once, waits two frames, fades the
// canvas group from 1 to 0 over 0.5 s of scaled time, then deactivates the screen's object.

#include "engine/core/Routine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/binding/ViewModelProperties.h"

class SplashScreenViewModel final : public Tolv::UISystem::Binding::ViewModelBase {
public:
    class Constants {
    public:
        static constexpr float FADE_SECONDS = 0.5f;
        static constexpr int FRAMES_BEFORE_FADE = 2;
    };

    // Set in the scene data.
    Engine::Handle<Engine::Ui::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::SceneObject> bar;

    double Current() const { return current; }
    double Max() const { return max; }
    // Store the value and announce "Current" or "Max".
    void SetCurrent(double value);
    void SetMax(double value);

    void Close();
    bool IsClosing() const { return closing; }

    TOLV_VIEW_MODEL_PROPERTIES(SplashScreenViewModel, ViewModelBase,
                               TOLV_VIEW_MODEL_PROPERTY(Current), TOLV_VIEW_MODEL_PROPERTY(Max))

    static void RegisterType();

private:
    Engine::Routine Fade();

    double current = 0;
    double max = 0;
    bool closing = false;
};

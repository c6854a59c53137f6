#pragma once
// A coin: it waits invisible for a random delay (so the coins of one gain leave one after
// another), fades in, spreads a little from its start, then flies on a curve to its target,
// following the target if it moves. A coin that flies upward first dips below the straight line.

#include "data_model/types/EaseType.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/flying_objects/CurrencyFlyingObjectData.h"
#include "ui_framework/flying_objects/FlyingObject.h"

class CurrencyFlyingObject : public Tolv::UISystem::FlyingObject<CurrencyFlyingObjectData> {
public:
    class Constants {
    public:
        static constexpr float CURVE_RANDOM = 150.0f;
        static constexpr float CURVE_DEPTH = 700.0f;
    };

    Engine::Handle<Engine::Ui::Image> image;
    Engine::Handle<Engine::Ui::CanvasGroup> canvasGroup;
    float fadeInDuration = 0.1f;
    float spreadRadius = 10.0f;
    float spreadSpeed = 10.0f;
    float minDelay = 0.0f;
    float maxDelay = 0.5f;
    int dir = 1;
    float speed = 800.0f;
    DataModel::EaseType easeType = DataModel::EaseType::QuartInOut;

    Engine::Routine FadeIn();

    static void RegisterType();

protected:
    Engine::Routine Fly(std::shared_ptr<CurrencyFlyingObjectData> data,
                        std::function<void()> onReached) override;

private:
    void SetAlpha(float alpha);
};

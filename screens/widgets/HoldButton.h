#pragma once
// A button that repeats its click while held: the first repeat after `holdTime` seconds of
// holding, then one every `holdTime - intervalTime` seconds (unscaled time), besides the ordinary
// click when it is let go over the button.

#include "engine/ui/Button.h"

class HoldButton final : public Engine::Ui::Button {
public:
    float holdTime = 0.4f;
    /// Where the timer restarts after a repeat. At or above `holdTime` it restarts from 0, so the
    /// button repeats once per `holdTime` instead of every frame.
    float intervalTime = 0.32f;

    void OnPointerDown(Engine::Ui::PointerEventData& data) override;

    static void RegisterType();

protected:
    void OnUpdate() override;

private:
    float timer = 0.0f;
};

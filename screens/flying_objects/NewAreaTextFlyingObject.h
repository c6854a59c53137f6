#pragma once
// The "New Area" banner: after a short pause it bursts its confetti and springs in letter by
// letter (" New Area " over the area's name in large type), holds, then lets the letters shrink
// away one after another. It stays where it starts; its end point is not used.
//
// `Text()` is the developer command "new_area_text": it flies the banner for "Test Room" in the
// middle of the screen.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui_framework/flying_objects/FlyingObject.h"

class NewAreaTextFlyingObject
    : public Tolv::UISystem::FlyingObject<Tolv::UISystem::TextFlyingObjectData> {
public:
    class Constants {
    public:
        static constexpr const char* COMMAND = "new_area_text";
        static constexpr const char* ASSET_PATH = "Prefabs/UI/FlyingObjects/NewAreaFlyingText";
        static constexpr const char* TEST_AREA = "Test Room";
        static constexpr float START_DELAY = 0.3f;
        /// Each letter starts this much after the one before it.
        static constexpr float LETTER_STAGGER = 0.05f;
        static constexpr float SHOW_DURATION = 0.7f;
        static constexpr float HIDE_DURATION = 0.4f;
        /// How far below its place each letter starts.
        static constexpr float LETTER_DROP = 1.0f;
    };

    std::vector<Engine::Handle<Engine::Ui::Text>> textGroup;
    Engine::Handle<Engine::Ui::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::ParticleSystem> confetti;

    /// The banner's rich text for an area name.
    static std::string BannerText(const std::string& areaName);

    /// The developer command: toggles the developer console, then flies the banner for
    /// "Test Room" from the middle of the screen (nothing flies without a flying-object module).
    static void Text();
    /// How the command toggles the console; the console sets it when it is present, and while it
    /// is empty that step does nothing. An empty function clears it.
    static void SetConsoleToggle(std::function<void()> toggle);

    static void RegisterType();

protected:
    Engine::Routine Fly(std::shared_ptr<Tolv::UISystem::TextFlyingObjectData> data,
                        std::function<void()> onReached) override;

private:
    void SetConfettiActive(bool active);
    void SetAlpha(float alpha);

    static std::function<void()>& ConsoleToggle();
};

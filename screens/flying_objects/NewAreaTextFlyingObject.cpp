/*
 * Animates a banner letter by letter with tweens and uses timed waits to learn when they are done.
 * The flight hides the banner, clears old tweens, pauses, sets up every letter's entrance, reveals
 * the group, waits, starts the exit and waits again before it reports the landing. The waits are
 * computed from the same delays and durations as the tweens, so a change to one must be matched in
 * the other. A developer command launches a sample banner and toggles the console through a stored
 * callback.
 */
#include "screens/flying_objects/NewAreaTextFlyingObject.h"

#include <cstddef>

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TweenEase.h"
#include "engine/tween/Tweens.h"
#include "screens/flying_objects/FlightSteps.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/manager/UIManager.h"

namespace {

constexpr float SHOW_OFFSET_AMPLITUDE = 1.0f;
constexpr float SHOW_SCALE_AMPLITUDE = 2.0f;
constexpr float SHOW_PERIOD = 0.6f;
constexpr float HIDE_OVERSHOOT = 2.0f;

using Engine::Ui::Text;

// The tween is bound to the label, which is what lets `Fly` stop the letters' tweens by label. The
// index is captured by value because the lambdas are used after this call returns.
Engine::TweenHandle TweenLetterScale(Text& label, std::size_t i, float end, float duration) {
    return Engine::Tweens::Bind<float>(
        label, [i](Text& l) { return l.CharacterScale(i); },
        [i](Text& l, float scale) { l.SetCharacterScale(i, scale); }, end, duration);
}

// Animates y alone and writes the letter's current x back with it, since an offset can only be set
// here as a whole.
Engine::TweenHandle TweenLetterRise(Text& label, std::size_t i, float duration) {
    return Engine::Tweens::Bind<float>(
        label, [i](Text& l) { return l.CharacterOffset(i).y; },
        [i](Text& l, float y) {
            l.SetCharacterOffset(i, {l.CharacterOffset(i).x, y});
        },
        0.0f, duration);
}

} // namespace

std::string NewAreaTextFlyingObject::BannerText(const std::string& areaName) {
    return " New Area \n <size=170>" + areaName + "</size> ";
}

// A function-local static is created on first use, so the callback can be set from other start-up
// code without depending on the order in which statics are initialised.
std::function<void()>& NewAreaTextFlyingObject::ConsoleToggle() {
    static std::function<void()> toggle;
    return toggle;
}

void NewAreaTextFlyingObject::SetConsoleToggle(std::function<void()> toggle) {
    ConsoleToggle() = std::move(toggle);
}

void NewAreaTextFlyingObject::Text() {
    // Comes before the module check, so the console toggles even when no banner can fly.
    if (const auto& toggle = ConsoleToggle()) {
        toggle();
    }
    auto* module = Tolv::UISystem::UIManager::GetModule<Tolv::UISystem::FlyingObjectModule>();
    if (module == nullptr) {
        return;
    }
    auto banner = std::make_shared<Tolv::UISystem::TextFlyingObjectData>();
    banner->text = Constants::TEST_AREA;
    banner->assetPath = Constants::ASSET_PATH;
    banner->startViewportPosition = {0.5f, 0.5f, 0.0f};
    module->CreateFlyingObject(std::move(banner), false);
}

void NewAreaTextFlyingObject::SetConfettiActive(bool active) {
    if (Engine::ParticleSystem* burst = confetti.Get()) {
        burst->GetSceneObject().SetActive(active);
    }
}

void NewAreaTextFlyingObject::SetAlpha(float alpha) {
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = alpha;
    }
}

Engine::Routine
NewAreaTextFlyingObject::Fly(std::shared_ptr<Tolv::UISystem::TextFlyingObjectData> data,
                             std::function<void()> onReached) {
    // Nothing switches the confetti off at the end of a flight, so a reused banner can arrive with
    // it still active; going off here and on after the pause makes it start afresh.
    SetConfettiActive(false);
    FlightSteps::PlaceAt(*this, data->StartCanvasPosition());
    SetAlpha(0.0f);
    for (const auto& label : textGroup) {
        // A pooled banner cut short must not finish its old letters over the new ones.
        Engine::Tweens::Kill(label.Get());
    }
    co_await Engine::WaitForSeconds{Constants::START_DELAY};

    SetConfettiActive(true);
    for (const auto& handle : textGroup) {
        Engine::Ui::Text* label = handle.Get();
        if (label == nullptr) {
            continue;
        }
        // The text has to be set before the letters are counted, as the offsets, scales and delays
        // below go by the new letters.
        label->SetText(BannerText(data->text));
        const std::size_t count = label->Characters().size();
        for (std::size_t i = 0; i < count; ++i) {
            // Every letter is put in its hidden state straight away, because a later one waits out
            // its delay before it moves. The letter at index 3 starts 0.15 seconds after the
            // first.
            label->SetCharacterOffset(i, {0.0f, -Constants::LETTER_DROP});
            label->SetCharacterScale(i, 0.0f);
            const float delay = static_cast<float>(i) * Constants::LETTER_STAGGER;
            TweenLetterRise(*label, i, Constants::SHOW_DURATION)
                .SetDelay(delay)
                .SetEase(Engine::TweenEase::OutElastic(SHOW_OFFSET_AMPLITUDE, SHOW_PERIOD));
            TweenLetterScale(*label, i, 1.0f, Constants::SHOW_DURATION)
                .SetDelay(delay)
                .SetEase(Engine::TweenEase::OutElastic(SHOW_SCALE_AMPLITUDE, SHOW_PERIOD));
        }
    }
    // The group stays transparent through the frame that sets up the letters and is revealed once
    // that frame is over.
    co_await Engine::WaitForEndOfFrame{};

    SetAlpha(1.0f);
    // The first label alone sets the timing for the whole group, so a longer text in another label
    // would not extend the waits. If there is no first label the count is 0 and just the fixed
    // durations remain.
    const Engine::Ui::Text* first = textGroup.empty() ? nullptr : textGroup.front().Get();
    const float letters = first != nullptr ? static_cast<float>(first->CharacterCount()) : 0.0f;
    // Ten letters wait 10 * 0.05 + 0.7 = 1.2 seconds. The last one starts at 0.45 and settles at
    // 1.15, which leaves one stagger to spare before the exit begins.
    co_await Engine::WaitForSeconds{letters * Constants::LETTER_STAGGER + Constants::SHOW_DURATION};

    for (const auto& handle : textGroup) {
        if (Engine::Ui::Text* label = handle.Get()) {
            const std::size_t count = label->Characters().size();
            for (std::size_t i = 0; i < count; ++i) {
                // The exit keeps the order of the entrance, and the InBack ease swells each letter
                // a little before it shrinks to nothing.
                TweenLetterScale(*label, i, 0.0f, Constants::HIDE_DURATION)
                    .SetDelay(static_cast<float>(i) * Constants::LETTER_STAGGER)
                    .SetEase(Engine::TweenEase::InBack(HIDE_OVERSHOOT));
            }
        }
    }
    // Ten letters need 0.9 seconds here, so the landing is reported after the last one has gone.
    co_await Engine::WaitForSeconds{letters * Constants::LETTER_STAGGER + Constants::HIDE_DURATION};
    onReached();
}

void NewAreaTextFlyingObject::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<NewAreaTextFlyingObject>("NewAreaTextFlyingObject")
        .Reference("textGroup", &NewAreaTextFlyingObject::textGroup)
        .Reference("canvasGroup", &NewAreaTextFlyingObject::canvasGroup)
        .Reference("confetti", &NewAreaTextFlyingObject::confetti);
}

/*
 * Flies the "Test Room" banner through the developer command and follows it in steps of 1/30 s.
 * One test covers the command itself, with and without a console toggle. The other walks through
 * the banner's timeline in order: the wait, the confetti burst, the letters springing in, the hold
 * and the letters shrinking away. Its frame counts build on each other, so changing one Frames
 * call shifts every check after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/flying_objects/NewAreaTextFlyingObject.h"
#include "tests/screens/flying_objects/GameFlightsFixture.h"

using namespace Tolv::UISystem;

namespace {

class NewAreaTextFlyingObjectTest : public GameFlightsFixture {
protected:
    void TearDown() override {
        // The toggle is static and outlives the test, while the one set below captures a local by
        // reference. It has to be cleared before another test runs the command.
        NewAreaTextFlyingObject::SetConsoleToggle({});
        GameFlightsFixture::TearDown();
    }

    /// The banner the developer command flew (null when none).
    std::shared_ptr<FlyingObjectData> Banner() const {
        // Gives the first banner in the list. The shared pointer keeps the data readable, for
        // example isReached, even if the module lets go of it when the flight ends.
        const auto* list =
            module->GetFlyingObjectsWithId(NewAreaTextFlyingObject::Constants::ASSET_PATH);
        return list != nullptr && !list->empty() ? list->front() : nullptr;
    }

    static std::string LineText(const Engine::Ui::Text& label, std::size_t line) {
        const auto& info = label.Lines().at(line);
        std::u32string text;
        for (std::size_t i = 0; i < info.characterCount; ++i) {
            text += label.Characters()[info.firstCharacter + i].codepoint;
        }
        // Each 32-bit code point is narrowed to one char, so the result is right for ASCII text
        // only. A line keeps its trailing newline, which the expected " New Area \n" includes.
        return std::string(text.begin(), text.end());
    }
};

TEST_F(NewAreaTextFlyingObjectTest, TheCommandTogglesTheConsoleWhenThereIsOneAndFliesTheBanner) {
    NewAreaTextFlyingObject::Text();
    auto first = Banner();
    ASSERT_NE(first, nullptr) << "flies without a console";
    auto* text = dynamic_cast<TextFlyingObjectData*>(first.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Test Room");
    EXPECT_EQ(text->startViewportPosition.x, 0.5f);
    EXPECT_EQ(text->startViewportPosition.y, 0.5f);
    EXPECT_EQ(first->StartCanvasPosition().x, 0.0f) << "the middle of the canvas";

    int toggles = 0;
    NewAreaTextFlyingObject::SetConsoleToggle([&toggles] { ++toggles; });
    NewAreaTextFlyingObject::Text();
    EXPECT_EQ(toggles, 1);
    // A second command adds a banner beside the first instead of replacing it.
    EXPECT_EQ(
        module->GetFlyingObjectsWithId(NewAreaTextFlyingObject::Constants::ASSET_PATH)->size(), 2u);
}

TEST_F(NewAreaTextFlyingObjectTest, TheBannerSpringsInLetterByLetterHoldsAndShrinksAway) {
    NewAreaTextFlyingObject::Text();
    auto banner = Banner();
    ASSERT_NE(banner, nullptr);
    Engine::SceneObject* object = banner->gameObject.Get();
    ASSERT_NE(object, nullptr);
    auto* flight = object->GetComponent<NewAreaTextFlyingObject>();
    ASSERT_NE(flight, nullptr);
    // Stops here on any other size, as back() below needs a label to exist.
    ASSERT_EQ(flight->textGroup.size(), 2u);
    Engine::Ui::Text& label = *flight->textGroup.back();
    Engine::SceneObject& confetti = flight->confetti->GetSceneObject();
    const auto& group = *flight->canvasGroup;

    Frames(8); // 0.27 s: still waiting
    EXPECT_FALSE(confetti.IsActiveSelf());
    EXPECT_EQ(group.alpha, 0.0f);
    // Ten frames make 0.33 s. The ninth would land on 0.3 s itself, where rounding could decide
    // the result either way.
    Frames(2);
    EXPECT_TRUE(confetti.IsActiveSelf()) << "bursts after 0.3 s";
    EXPECT_EQ(group.alpha, 1.0f);

    ASSERT_EQ(label.Lines().size(), 2u);
    EXPECT_EQ(LineText(label, 0), " New Area \n");
    EXPECT_NE(LineText(label, 1).find("Test Room"), std::string::npos);
    // 170 / 96 is about 1.77, so a factor of 1.5 leaves room for differences in line spacing.
    EXPECT_GT(label.Lines()[1].height, 1.5f * label.Lines()[0].height)
        << "the area's name in size 170 under the 96 of the first line";
    for (const auto& other : flight->textGroup) {
        EXPECT_EQ(other->text, label.text) << "every label of the group shows the banner";
    }

    const std::size_t last = label.Characters().size() - 1;
    EXPECT_LT(label.CharacterScale(last), 0.1f) << "the last letter has not started";
    EXPECT_GT(label.CharacterScale(0), 0.0f) << "the first has";
    const int letters = label.CharacterCount();
    // The time grows by 0.05 s a letter. With 21 letters it is 1.05 + 0.7 = 1.75 s, or 52.5
    // frames; the cast gives 52 and one less gives 51, so the checks run while the letters still
    // stand at full size.
    const double hold = letters * 0.05 + 0.7;
    Frames(static_cast<int>(hold / FRAME) - 1);
    for (std::size_t i = 0; i <= last; ++i) {
        EXPECT_NEAR(label.CharacterScale(i), 1.0f, 0.05f) << "letter " << i;
        EXPECT_NEAR(label.CharacterOffset(i).y, 0.0f, 0.05f) << "letter " << i;
    }
    EXPECT_FALSE(banner->isReached);

    // With 21 letters this is 1.45 s, or 43.5 frames, cut to 43 and stepped as 41. The banner must
    // not have ended by then, and the four frames after that carry it past its end.
    const double hide = letters * 0.05 + 0.4;
    Frames(static_cast<int>(hide / FRAME) - 2);
    EXPECT_FALSE(banner->isReached);
    EXPECT_NEAR(label.CharacterScale(0), 0.0f, 0.01f) << "the first letter has gone";
    Frames(4);
    EXPECT_TRUE(banner->isReached);
    EXPECT_NEAR(label.CharacterScale(last), 0.0f, 0.01f) << "and the last";
}

} // namespace

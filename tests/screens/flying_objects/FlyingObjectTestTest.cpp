/*
 * Drives FlyingObjectTest with simulated keys and mouse presses and checks what it makes the
 * flying-object module fly. The fixture builds on GameFlightsFixture's screen, adds a camera
 * module to the UI manager and sets the tester to three Star flights for "Gold". PressWith queues
 * the input and steps the frames, and Listed then counts what the module holds for one asset path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "screens/flying_objects/FlyingObjectTest.h"
#include "tests/screens/flying_objects/GameFlightsFixture.h"
#include "ui_framework/manager/UICameraModule.h"
#include "ui_framework/manager/UIManager.h"

using namespace Tolv::UISystem;

namespace {

constexpr const char* FLIGHT = "Prefabs/UI/FlyingObjects/Star";
constexpr const char* TEXT = "Prefabs/UI/FlyingObjects/DefaultFlyingText";

class FlyingObjectTestTest : public GameFlightsFixture {
protected:
    void SetUp() override {
        GameFlightsFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the lines below would use a root and camera that may not be there.
        if (HasFatalFailure()) {
            return;
        }
        auto& cameras = root->AddComponent<UICameraModule>();
        cameras.camera = camera;
        UIManager::AddModule(cameras);
        tester = &Engine::SceneObject::Create("Tester")->AddComponent<FlyingObjectTest>();
        tester->assetPath = FLIGHT;
        tester->targetId = "Gold";
        tester->amount = 3;
    }

    /// Holds `key` (None: no key) and presses the left button at a screen pixel for a frame.
    void PressWith(Engine::KeyCode key, Engine::Vector2 pixel) {
        auto& input = Engine::Input::Instance();
        using Kind = Engine::InputEvent::Kind;
        if (key != Engine::KeyCode::None) {
            input.Queue(Engine::InputEvent::Key(Kind::KeyDown, key));
        }
        // Key and button go down in the same frame. The second frame releases both, so the next
        // call starts with nothing held and an F from one press can't count in the next.
        input.Queue(Engine::InputEvent::MouseAt(Kind::MouseDown, 0, pixel));
        Frames(1);
        input.Queue(Engine::InputEvent::MouseAt(Kind::MouseUp, 0, pixel));
        if (key != Engine::KeyCode::None) {
            input.Queue(Engine::InputEvent::Key(Kind::KeyUp, key));
        }
        Frames(1);
    }
    std::size_t Listed(const char* path) const {
        // The list pointer may be null, so a null list and an empty one both count as 0.
        const auto* list = module->GetFlyingObjectsWithId(path);
        return list != nullptr ? list->size() : 0;
    }

    FlyingObjectTest* tester = nullptr;
};

TEST_F(FlyingObjectTestTest, FAndAPressFlyTheAmountFromThePointerAndTAndAPressFloatTheTestText) {
    PressWith(Engine::KeyCode::None, {135, 240});
    EXPECT_FALSE(module->HasFlyingObject()) << "a press alone does nothing";

    PressWith(Engine::KeyCode::F, {135, 240});
    ASSERT_EQ(Listed(FLIGHT), 3u);
    for (const auto& flight : *module->GetFlyingObjectsWithId(FLIGHT)) {
        EXPECT_EQ(flight->targetId, "Gold");
        // On the 540 x 960 screen, pixel (135, 240) is 135 / 540 = 0.25 and 240 / 960 = 0.25. The
        // limit of 0.0011 leaves a little room for float rounding above the 0.001 nudge.
        EXPECT_LE(std::hypot(flight->startViewportPosition.x - 0.25f,
                             flight->startViewportPosition.y - 0.25f),
                  0.0011f)
            << "at the pointer, nudged by at most 0.001";
        // Compares the exact type, because a dynamic_cast to the base would also accept a
        // TextFlyingObjectData.
        EXPECT_EQ(typeid(*flight), typeid(FlyingObjectData));
    }
    EXPECT_EQ(Listed(TEXT), 0u);

    PressWith(Engine::KeyCode::T, {405, 720});
    ASSERT_EQ(Listed(TEXT), 1u);
    const auto& text = module->GetFlyingObjectsWithId(TEXT)->front();
    auto* label = dynamic_cast<TextFlyingObjectData*>(text.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Test");
    EXPECT_FLOAT_EQ(label->startViewportPosition.x, 0.75f);
    EXPECT_FLOAT_EQ(label->startViewportPosition.y, 0.75f);
    EXPECT_EQ(Listed(FLIGHT), 3u) << "T makes no flights of the template";
}

} // namespace

/*
 * Queued touches are played through the input controller and the drag and tap systems, and the
 * tests check which flags and positions come out. In each frame the controller makes Input
 * entities, a recorder copies them, the drag and tap systems mark the touched Game entity, and a
 * look callback inspects it. Cleanup systems run last and remove what lasts one frame only, so
 * short-lived state has to be caught by the recorder or the callback and not after the frame. The
 * thresholds are checked at their exact edges.
 */
#include <vector>

#include "data_model/generated/Game/GameCleanupSystems.h"
#include "data_model/generated/Input/InputCleanupSystems.h"
#include "gameplay/input/DragInputSystem.h"
#include "gameplay/input/TapInputSystem.h"
#include "tests/gameplay/input/InputFixture.h"

using namespace DataModel;

namespace {

// The Input entities of a frame, recorded before the cleanup ends them.
class InputRecorder final : public Engine::Ecs::IExecuteSystem {
public:
    // Holds copies, because the records are read after the frame, when the entities are gone.
    struct Record {
        std::string phase;
        Engine::Vector2 last;
        Engine::Vector2 position;
        float delta = 0.0f;
    };
    explicit InputRecorder(Contexts& contexts) : input(contexts.input()) {}
    void Execute() override {
        for (InputEntity* entity : input.GetGroup(InputMatcher::InputData()).GetEntities()) {
            // An entity with none of the three phase flags is recorded as a pinch. The tests
            // filter on that word to separate finger phases from pinches.
            const char* phase = entity->isInputDown()     ? "down"
                                : entity->isInputUpdate() ? "update"
                                : entity->isInputUp()     ? "up"
                                                          : "pinch";
            // The delta is read only where a pinch component exists; finger records keep 0.
            records.push_back({phase, entity->inputData().lastScreenPosition,
                               entity->inputData().screenPosition,
                               entity->hasInputPinch() ? entity->inputPinch().delta : 0.0f});
        }
    }
    InputContext& input;
    std::vector<Record> records;
};

// Calls a test's look at the Game entities during the pass, before the cleanup.
class LookSystem final : public Engine::Ecs::IExecuteSystem {
public:
    void Execute() override {
        // Most frames run without a callback, and calling an empty std::function throws.
        if (look) {
            look();
        }
    }
    // Callbacks capture a test's locals by reference, so no frame may run with one whose locals
    // have ended.
    std::function<void()> look;
};

class TouchInputTest : public InputFixture {
protected:
    TouchInputTest() {
        // The order of the calls is the order of the pass. The recorder has to precede the input
        // cleanup, and the look has to follow the drag and tap systems but precede the game
        // cleanup, or it would see flags not yet set or already removed.
        recorder = &systems.Add<InputRecorder>(contexts());
        systems.Add<DragInputSystem>(contexts());
        systems.Add<TapInputSystem>(contexts());
        lookSystem = &systems.Add<LookSystem>();
        systems.Add<GameCleanupSystems>(contexts());
        systems.Add<InputCleanupSystems>(contexts());
        systems.Initialize();
        button = &Target("button", {100, 100});
        // Both flags are set so that the same touch can become a tap or a drag, and the gesture
        // alone decides.
        button->isTappable(true);
        button->isDraggable(true);
    }

    // A touch that goes down on the target, moves by `moved` pixels in the next frame (when it
    // moves) and lifts there `seconds` after the down. Whether it ended as a tap and whether a drag began, gathered over
    // the frames as the cleanup removes both flags.
    struct Outcome {
        bool tapped = false;
        bool pickedUp = false;
    };
    Outcome Press(double seconds, float moved) {
        Outcome outcome;
        // Each flag lives for one frame, and the pickup may come in an earlier frame than the tap,
        // so the results are joined with "or" over the whole press.
        lookSystem->look = [&] {
            outcome.tapped = outcome.tapped || button->isTapped();
            outcome.pickedUp = outcome.pickedUp || button->isPickup();
        };
        Touch(Kind::TouchDown, {100, 100});
        Frame();
        // The time between the down and the lift must add up to `seconds`. A press of 0.1 s with a
        // move is split into 0.05 for the move frame and 0.05 for the lift, so a moving press has
        // to last longer than 0.05 s.
        double left = seconds;
        if (moved != 0.0f) {
            Touch(Kind::TouchMove, {100 + moved, 100});
            Frame(0.05);
            left -= 0.05;
        }
        Touch(Kind::TouchUp, {100 + moved, 100});
        Frame(left);
        // The callback refers to the local `outcome`, which ends with this method, so it has to be
        // removed before the next frame.
        lookSystem->look = nullptr;
        return outcome;
    }

    InputRecorder* recorder = nullptr;
    LookSystem* lookSystem = nullptr;
    GameEntity* button = nullptr;
};

TEST_F(TouchInputTest, ATapMustLiftWithinHalfASecondAndBeforeTheDragThreshold) {
    // Headless the platform reports no dpi: the threshold is 32 pixels (1024 squared).
    struct Case {
        double seconds;
        float moved;
        bool tap;
        bool drag;
    };
    // Half a second still counts as a tap and 0.51 does not. For the distance, 31 pixels give 961,
    // below 1024, and stay a tap; 33 give 1089 and start a drag. Exactly 32 gives 1024 and is
    // neither.
    for (const Case c : {Case{0.5, 0.0f, true, false}, Case{0.51, 0.0f, false, false},
                         Case{0.1, 31.0f, true, false}, Case{0.1, 32.0f, false, false},
                         Case{0.1, 33.0f, false, true}}) {
        const Outcome outcome = Press(c.seconds, c.moved);
        EXPECT_EQ(outcome.tapped, c.tap) << c.seconds << " s, moved " << c.moved;
        EXPECT_EQ(outcome.pickedUp, c.drag) << c.seconds << " s, moved " << c.moved;
        // Let any double-tap window close before the next case.
        Frame(1.0);
    }
}

TEST_F(TouchInputTest, ADragFollowsTheFingerAndPutsDownWhereItLifts) {
    Touch(Kind::TouchDown, {100, 100});
    Frame();
    // The move is 50 by 20 pixels, 2900 squared, well past the threshold of 1024, so this one
    // frame begins the drag.
    Touch(Kind::TouchMove, {150, 120});
    Frame();
    ASSERT_TRUE(button->hasDragging());
    EXPECT_EQ(button->dragging().screenPosition, Engine::Vector2(150, 120));
    // The lift is at a point that no move reported, so the put-down must use the lift's own
    // position and not the last dragged one, (150, 120).
    Touch(Kind::TouchUp, {160, 130});
    // The expectations in the callback run only if a put-down appears; without this flag the test
    // would pass when none did.
    bool putDownSeen = false;
    lookSystem->look = [&] {
        if (button->hasPutDown()) {
            EXPECT_EQ(button->putDown().worldPosition, Engine::Vector2(160, 130));
            EXPECT_FALSE(button->hasDragging());
            putDownSeen = true;
        }
    };
    Frame();
    EXPECT_TRUE(putDownSeen);
}

TEST_F(TouchInputTest, TwoQuickTapsOnOneEntityMakeADoubleTapAndAThirdIsPlainAgain) {
    std::vector<std::string> flags;
    lookSystem->look = [&] {
        if (button->isTapped()) {
            flags.push_back(button->isDoubleTapped() ? "double" : "tap");
        }
    };
    // Each round takes two frames of 1/60 s, so the taps follow each other by about 0.03 s. The
    // second completes a pair, and the third must start afresh instead of pairing with the second.
    for (int i = 0; i < 3; ++i) {
        Touch(Kind::TouchDown, {100, 100});
        Frame();
        Touch(Kind::TouchUp, {100, 100});
        Frame();
    }
    EXPECT_EQ(flags, (std::vector<std::string>{"tap", "double", "tap"}));
}

TEST_F(TouchInputTest, ATouchThatStartsOverTheUiNeitherTapsNorDrags) {
    // The button is at y 100, above the limit of 90, so both presses start over the UI. Without it
    // the first would be a tap and the second, at 50 pixels, a drag.
    const Engine::Subscription overUi =
        Engine::Input::Instance().SetOverUiTest([](Engine::Vector2 p) { return p.y > 90; });
    EXPECT_FALSE(Press(0.1, 0.0f).tapped);
    EXPECT_FALSE(Press(0.1, 50.0f).pickedUp);
}

TEST_F(TouchInputTest, ASecondFingerEndsTheTouchWithItsOwnPositions) {
    Touch(Kind::TouchDown, {10, 10}, 0);
    Frame();
    Touch(Kind::TouchDown, {300, 300}, 1);
    Frame();
    // The second finger's move is queued ahead of the first one's. It ends the followed touch, and
    // the up event carries this finger's step from (300, 300) to (320, 310).
    Touch(Kind::TouchMove, {320, 310}, 1);
    Touch(Kind::TouchMove, {20, 10}, 0);
    Frame();
    // No finger is followed until a new one goes down.
    Touch(Kind::TouchMove, {30, 10}, 0);
    Frame();

    // The followed finger updates every frame it is held; the two fingers also pinch.
    std::vector<InputRecorder::Record> touches;
    for (const InputRecorder::Record& record : recorder->records) {
        if (record.phase != "pinch") {
            touches.push_back(record);
        }
    }
    std::vector<std::string> phases;
    for (const InputRecorder::Record& record : touches) {
        phases.push_back(record.phase);
    }
    // Stops the test on a mismatch, since the lines below index the fourth record.
    ASSERT_EQ(phases, (std::vector<std::string>{"down", "update", "update", "up"}));
    EXPECT_EQ(touches[3].last, Engine::Vector2(300, 300));
    EXPECT_EQ(touches[3].position, Engine::Vector2(320, 310));
    // Finger 0 is still down and has moved again, yet it is not picked up a second time.
    EXPECT_FALSE(controller->CurrentFinger().has_value());
}

TEST_F(TouchInputTest, TwoFingersMovingApartPinchWithANegativeDelta) {
    Touch(Kind::TouchDown, {100, 500}, 0);
    Touch(Kind::TouchDown, {200, 500}, 1);
    Frame();
    // The fingers go from 100 to 120 pixels apart. The delta is the old distance less the new one,
    // so spreading gives -20; the frame in which both went down gives 0.
    Touch(Kind::TouchMove, {90, 500}, 0);
    Touch(Kind::TouchMove, {210, 500}, 1);
    Frame();
    const auto pinchDeltas = [this] {
        std::vector<float> deltas;
        for (const InputRecorder::Record& record : recorder->records) {
            if (record.phase == "pinch") {
                deltas.push_back(record.delta);
            }
        }
        return deltas;
    };
    EXPECT_EQ(pinchDeltas(), (std::vector<float>{0.0f, -20.0f}));

    // Only the finger that moves to x 220 is over the UI; the one at 80 is not. One such finger is
    // enough to stop the pinch, so the count stays at two.
    const Engine::Subscription overUi =
        Engine::Input::Instance().SetOverUiTest([](Engine::Vector2 p) { return p.x > 205; });
    Touch(Kind::TouchMove, {80, 500}, 0);
    Touch(Kind::TouchMove, {220, 500}, 1);
    Frame();
    EXPECT_EQ(pinchDeltas().size(), 2u) << "one finger over the UI: no pinch";
}

} // namespace

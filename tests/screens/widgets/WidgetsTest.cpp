// The game's small screen components frame by frame: the switch's knob places and its change
// event, the hold button's repeats, fades that reverse without a jump, scale animations (a loop
// of no length returns each frame), the per-character text, and the two binders.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/widgets/AnimatedText.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/CrystalView.h"
#include "screens/widgets/FadeAnimation.h"
#include "screens/widgets/HoldButton.h"
#include "screens/widgets/ScaleAnimation.h"
#include "screens/widgets/UIInputFieldBinder.h"
#include "screens/widgets/UIObjectPreviewBinder.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "ui_framework/binding/ViewModelBase.h"

namespace {

// Gives each test a 64 x 64 headless screen and a tween manager without tweens. The manager is one
// shared instance, so it is emptied both before and after a test; otherwise a tween left running
// could carry over into the next one.
class WidgetsTest : public RenderTest::HeadlessScreenFixture<64, 64> {
protected:
    void SetUp() override {
        HeadlessScreenFixture::SetUp();
        Engine::TweenManager::Instance().KillAll();
        Engine::Ui::UiComponents::Register();
    }
    void TearDown() override {
        Engine::TweenManager::Instance().KillAll();
        HeadlessScreenFixture::TearDown();
    }

    // Steps of 0.05, 0.1 or 0.125 s let a test stop at a known point of an animation and work out
    // the expected value by hand.
    void Frames(int count, double delta) { driver.StepFrames(count, delta); }

    /// A switch on a 100-unit background with a 40-unit knob.
    AnimatedToggle& MakeToggle(Engine::SceneObject* parent = nullptr) {
        // Without a parent the switch is a root object and is shown; below an inactive parent it
        // is built but not shown.
        Engine::SceneObject* object = Engine::SceneObject::Create("Toggle", parent);
        object->AddRectTransform().size = {100, 40};
        auto& background = object->AddComponent<Engine::Ui::Image>();
        object->AddComponent<Engine::Ui::Button>();
        Engine::SceneObject* knob = Engine::SceneObject::Create("Knob", object);
        knob->AddRectTransform().size = {40, 40};
        auto& toggle = object->AddComponent<AnimatedToggle>();
        toggle.backgroundImage = &background;
        toggle.toggleImage = knob;
        // The knob travels 50 units, from 5 to 55, so at this speed a full slide takes 0.1 s.
        toggle.animationSpeed = 500;
        // The counter belongs to the fixture and not to one switch. Making another switch sets it
        // back to zero, so check the count of the previous one first.
        changes = 0;
        toggle.onChange.listeners.Add([this](bool value) {
            ++changes;
            lastChange = value;
        });
        return toggle;
    }
    // The two rest places are 5 and 55: with a 40-unit knob on a 100-unit background, 55 + 40 = 95
    // leaves the same 5 units on the far side.
    static float KnobX(const AnimatedToggle& toggle) {
        return toggle.toggleImage->GetRectTransform()->anchoredPosition.x;
    }

    int changes = 0;
    bool lastChange = false;
};

TEST_F(WidgetsTest, ASwitchPlacesItsKnobAtFiveOrFiftyFiveAndSetValueRaisesNoChange) {
    Engine::SceneObject* hidden = Engine::SceneObject::Create("Hidden");
    // Only the parent is switched off; the switch below it counts as not shown because of that.
    hidden->SetActive(false);
    AnimatedToggle& inactive = MakeToggle(hidden);
    inactive.SetValue(true);
    EXPECT_EQ(KnobX(inactive), 55.0f) << "placed at once while not shown";
    EXPECT_EQ(inactive.backgroundImage->color, inactive.onColor);
    inactive.SetValue(false);
    EXPECT_EQ(KnobX(inactive), 5.0f);
    EXPECT_EQ(changes, 0);

    AnimatedToggle& shown = MakeToggle();
    // Puts the knob at the off place and lets a frame pass, so the slide below starts from 5.
    shown.SetValue(false);
    Frames(1, 0.05);
    shown.SetValue(true);
    EXPECT_EQ(shown.backgroundImage->color, shown.onColor) << "the colour changes at once";
    // 0.05 s at 500 units a second is 25 units: 5 + 25 = 30.
    Frames(1, 0.05);
    EXPECT_NEAR(KnobX(shown), 30.0f, 0.01f) << "sliding at 500 units a second";
    Frames(1, 0.05);
    EXPECT_EQ(KnobX(shown), 55.0f) << "on the target in the frame in which 0.1 s have passed";
    Frames(2, 0.05);
    EXPECT_EQ(KnobX(shown), 55.0f) << "and stopped there";
    EXPECT_EQ(changes, 0) << "SetValue never raises the change";

    // A press goes the player's way, through the button. The switch was on, so it turns off and,
    // unlike SetValue, raises the change once.
    shown.GetComponent<Engine::Ui::Button>()->Press();
    EXPECT_FALSE(shown.IsOn());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(lastChange);

    AnimatedToggle& instant = MakeToggle();
    // Zero is a special case: at this speed a slide would never arrive, so no frame is stepped
    // before the check.
    instant.animationSpeed = 0;
    instant.SetValue(true);
    EXPECT_EQ(KnobX(instant), 55.0f) << "no speed places the knob at once";
}

TEST_F(WidgetsTest, AHeldButtonRepeatsItsClick) {
    struct Case {
        float holdTime;
        float intervalTime;
        int frames; // of 0.01 s
        int repeats;
    };
    // The gap between repeats is holdTime less intervalTime, here 0.4 - 0.32 = 0.08 s, so a larger
    // interval repeats faster. At or above the hold time that gap would be zero or negative, and
    // the hold time is used instead: in 1.25 s the repeats fall at 0.4, 0.8 and 1.2 s. The frame
    // counts end well between two repeats, so rounding in the summed time can't change a result.
    const Case cases[] = {
        {0.4f, 0.32f, 45, 1}, // the first repeat after 0.4 s
        {0.4f, 0.32f, 60, 3}, // then every 0.08 s: about 0.4, 0.48 and 0.56 s
        {0.4f, 0.4f, 125, 3}, // an interval at the hold time repeats once per 0.4 s
        {0.4f, 0.9f, 125, 3}, // and so does one above it, never every frame
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.intervalTime) + " held " + std::to_string(test.frames));
        Engine::SceneObject* object = Engine::SceneObject::Create("Hold");
        object->AddRectTransform();
        auto& button = object->AddComponent<HoldButton>();
        button.holdTime = test.holdTime;
        button.intervalTime = test.intervalTime;
        int clicks = 0;
        button.onClick.listeners.Add([&clicks] { ++clicks; });
        Engine::Ui::PointerEventData down;
        down.button = Engine::Ui::PointerEventData::InputButton::Left;
        // The handler is called directly, without an event system. No release follows, so the
        // clicks counted are the repeats alone; the press itself adds none.
        button.OnPointerDown(down);
        Frames(test.frames, 0.01);
        EXPECT_EQ(clicks, test.repeats);
        // The listener refers to this round's local counter, so the button must not go on
        // repeating into the next round.
        Engine::SceneObject::Destroy(object);
    }
}

TEST_F(WidgetsTest, AFadeReversedHalfWayTakesHalfItsTimeWithoutAJump) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Faded");
    auto& group = object->AddComponent<Engine::Ui::CanvasGroup>();
    auto& fade = object->AddComponent<FadeAnimation>();
    fade.canvasGroup = &group;
    fade.fadeInDuration = 1;
    fade.fadeOutDuration = 1;
    fade.FadeIn();
    // 0.125 has an exact binary form, so four frames add up to exactly 0.5 s, half of the 1 s
    // fade.
    Frames(4, 0.125);
    ASSERT_FLOAT_EQ(group.alpha, 0.5f);
    fade.FadeOut();
    EXPECT_FLOAT_EQ(group.alpha, 0.5f) << "from where the fade in was";
    // The fade out keeps the full fade's pace of 1 per second: 0.5 - 3 x 0.125 = 0.125. A fade
    // stretched over its whole second would still be at 0.3125 here.
    Frames(3, 0.125);
    EXPECT_FLOAT_EQ(group.alpha, 0.125f);
    EXPECT_TRUE(fade.IsFading());
    Frames(1, 0.125);
    EXPECT_EQ(group.alpha, 0.0f) << "0.5 s for the half that was left";
    EXPECT_FALSE(fade.IsFading());

    // With no duration the alpha must be 1 as soon as FadeIn returns, so no frame is stepped.
    fade.fadeInDuration = 0;
    fade.FadeIn();
    EXPECT_EQ(group.alpha, 1.0f) << "no fade-in time shows it at once";
}

TEST_F(WidgetsTest, ScaleAnimationsRunTheirCurvesAndALoopOfNoLengthWaitsAFrame) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Pulse");
    auto& pulse = object->AddComponent<ScaleAnimation>();
    pulse.loop = true; // both curves without keys: a pass lasts no time
    pulse.Play();      // returns: the pass waits a frame instead of looping within this call
    EXPECT_TRUE(pulse.IsPlaying());
    Frames(3, 0.1);
    // Curves without keys leave the scale at 1 and don't collapse the object to zero.
    EXPECT_EQ(object->GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));
    pulse.Stop();
    EXPECT_FALSE(pulse.IsPlaying());

    pulse.loop = false;
    pulse.cancelOnReplay = false;
    // x goes from 1 to 2 over 1 s, y from 1 to 3 in 0.5 s. The pass lasts as long as the longer
    // curve, so y has to hold its end value for the second half.
    pulse.xCurve = Engine::AnimationCurve::Linear(0, 1, 1, 2);
    pulse.yCurve = Engine::AnimationCurve::Linear(0, 1, 0.5f, 3);
    pulse.Play();
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().y, 3.0f) << "held at its last key";
    // With cancelOnReplay off, a call during a pass changes nothing. A restart would give x = 1.25
    // after the next frame instead of 1.75.
    pulse.Play(); // ignored: the pass goes on
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.75f);
    // 0.75 + 0.5 s goes past the 1 s pass. At its end the scale returns to 1 and doesn't stay at
    // the curves' last values of 2 and 3.
    Frames(2, 0.25);
    EXPECT_FALSE(pulse.IsPlaying());
    EXPECT_EQ(object->GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));
}

TEST_F(WidgetsTest, AnimatedTextAppearsLetterByLetterAndCallsBackAtTheEnd) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Title");
    object->AddRectTransform().size = {400, 60};
    auto& label = object->AddComponent<Engine::Ui::Text>();
    label.SetText("Tolv Towns");
    // The space counts as a character, so the last letter has index 9.
    ASSERT_EQ(label.CharacterCount(), 10);
    auto& text = object->AddComponent<AnimatedText>();
    int completed = 0;
    text.Appear([&completed] { ++completed; });
    // No frame has passed yet: Appear itself hides the letters, so the full text doesn't flash up
    // first.
    EXPECT_EQ(label.CharacterScale(9), 0.0f);
    // About 0.491 + 0.25 + 0.5 = 1.241 s. The next line turns this into 123 frames, or 1.23 s,
    // just short of the end; three more frames reach 1.26 s, just past it.
    const double length = 0.6 * 9 / 11 + 0.25 + 0.5; // last letter's start, its pop, the hold
    driver.StepFrames(static_cast<int>(length / 0.01) - 1, 0.01);
    EXPECT_EQ(completed, 0);
    // The last letter reached full size at about 0.74 s; the callback is still waiting for the
    // hold to pass.
    EXPECT_FLOAT_EQ(label.CharacterScale(9), 1.0f);
    driver.StepFrames(3, 0.01);
    EXPECT_EQ(completed, 1);

    text.Disappear([&completed] { ++completed; });
    // The letters start to disappear from full size, so nothing changes until frames are stepped.
    EXPECT_EQ(label.CharacterScale(0), 1.0f);
    driver.StepFrames(100, 0.01);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(label.CharacterScale(9), 0.0f);
}

TEST_F(WidgetsTest, AnOpenedCrystalMovesToItsPlaceThenReportsItOnce) {
    Engine::SceneObject* object = Engine::SceneObject::Create("CrystalView");
    object->AddRectTransform();
    Engine::SceneObject* gem = Engine::SceneObject::Create("Crystal", object);
    // Starts away from the origin, so the check after Show proves that Show moved the crystal
    // there.
    gem->AddRectTransform().anchoredPosition = {40, 40};
    auto& view = object->AddComponent<CrystalView>();
    view.crystal = gem;
    view.openedPosition = {0, 300};
    int opened = 0;
    view.OnOpened.listeners.Add([&opened] { ++opened; });
    view.Show();
    EXPECT_EQ(gem->GetRectTransform()->anchoredPosition, Engine::Vector2(0, 0));
    // The test calls this itself in place of the opening animation's end; it starts the move from
    // the origin to openedPosition.
    view.OpenAnimationCompleted();
    Frames(2, 0.1);
    EXPECT_EQ(opened, 0) << "still moving";
    // After 0.2 s the crystal was still on its way; by 0.4 s it must have arrived and reported
    // once.
    Frames(2, 0.1);
    EXPECT_EQ(gem->GetRectTransform()->anchoredPosition, Engine::Vector2(0, 300));
    EXPECT_EQ(opened, 1);
}

// A model with plain fields: writing one tells no binder. A test changes the field and then calls
// OnPropertyChanged with the property's name, which lets it check the two steps apart.
class CountsViewModel : public Tolv::UISystem::Binding::ViewModelBase {
public:
    int done = 3;
    int total = 10;
    std::string objectId = "castle_1";
    int Done() const { return done; }
    int Total() const { return total; }
    std::string ObjectId() const { return objectId; }
    // The names listed here are the ones binders look up, so a test's binding strings must match
    // them exactly.
    TOLV_VIEW_MODEL_PROPERTIES(CountsViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(Done),
                               TOLV_VIEW_MODEL_PROPERTY(Total), TOLV_VIEW_MODEL_PROPERTY(ObjectId))
};

TEST_F(WidgetsTest, AnInputFieldBinderFormatsItsValuesAndShowsABrokenFormatAsWritten) {
    struct Case {
        const char* format;
        const char* shown;
        bool logged;
    };
    // The second format holds a backslash and an n as two characters, which the binder turns into
    // a line break. The third asks for a value {2} although only {0} and {1} are bound, so the
    // format is shown unchanged and an error is logged.
    const Case cases[] = {
        {"{0}/{1}", "3/10", false},
        {"{0}\\n{1}", "3\n10", false},
        {"{0} of {2}", "{0} of {2}", true},
    };
    Engine::SceneObject* owner = Engine::SceneObject::Create("Model");
    auto& model = owner->AddComponent<CountsViewModel>();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.format);
        // A new capture for each round, so an error counts only for the format that caused it.
        Engine::LogCapture log;
        Engine::SceneObject* object = Engine::SceneObject::Create("Field", owner);
        // The object stays inactive while the binder gets its format and properties, and binds
        // with all of them set when it is activated below.
        object->SetActive(false);
        object->AddRectTransform();
        auto& field = object->AddComponent<Engine::Ui::InputField>();
        auto& binder = object->AddComponent<UIInputFieldBinder>();
        binder.format = test.format;
        // The order of adding gives the placeholder numbers: Done is {0} and Total is {1}.
        binder.bindProperties.emplace_back("Done");
        binder.bindProperties.emplace_back("Total");
        object->SetActive(true);
        EXPECT_EQ(field.GetText(), test.shown);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error) > 0, test.logged);
        if (!test.logged) {
            model.done = 4;
            model.OnPropertyChanged("Done");
            // Only the first character is compared, because what follows it differs between the
            // formats.
            EXPECT_EQ(field.GetText().substr(0, 1), "4");
            // The model is shared by all rounds, and the next one expects to start from 3 again.
            model.done = 3;
        }
    }
}

TEST_F(WidgetsTest, AnObjectPreviewBinderShowsTheBoundObjectId) {
    // Replaces the shared contexts with new ones, so nothing from an earlier test is in them.
    DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
    // Both ids used below need an entry with an image, since the last check asks for a texture.
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"gold": {"Info": {"image": "Currencies#Gold"}},
        "gem": {"Info": {"image": "Currencies#Gem"}}})"));
    ObjectPreview::RegisterType();
    Engine::SceneObject* owner = Engine::SceneObject::Create("Model");
    auto& model = owner->AddComponent<CountsViewModel>();
    // Set before the preview is activated, so that the first binding already finds a configured
    // id; the model's default, castle_1, isn't in the data above.
    model.objectId = "gold";
    Engine::SceneObject* object = Engine::SceneObject::Create("Preview", owner);
    object->SetActive(false);
    object->AddRectTransform();
    auto& preview = object->AddComponent<ObjectPreview>();
    auto& binder = object->AddComponent<UIObjectPreviewBinder>();
    binder.objectIdBindingProperty.name = "ObjectId";
    object->SetActive(true);
    EXPECT_EQ(preview.ObjectID(), "gold");
    // From here the model and the preview differ on purpose: the preview must keep gold until its
    // own property is announced.
    model.objectId = "gem";
    model.OnPropertyChanged("Total"); // another property: nothing
    EXPECT_EQ(preview.ObjectID(), "gold");
    model.OnPropertyChanged("ObjectId");
    EXPECT_EQ(preview.ObjectID(), "gem");
    EXPECT_NE(preview.Texture(), nullptr);
}

} // namespace

/*
 * Flies the different kinds of flying objects on a small headless screen and checks their paths,
 * timing, scaling and reports. A test creates an object, sets the tuning fields of its component
 * and describes the flight as request data with canvas positions. A helper then starts the
 * StartFlying routine and steps fixed frames until the routine ends or the arrival is reported,
 * calling a hook before each step so that the test can sample the transform. Arrivals and progress
 * made through the request's callbacks are counted in the fixture. The random generators are reset
 * before each test, so drawn delays and bows repeat.
 */
#include <gtest/gtest.h>

#include <memory>

#include <cmath>

#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/random_helpers/RandomUtils.h"
#include "screens/flying_objects/BoardFlyingObject.h"
#include "screens/flying_objects/CurrencyFlyingObject.h"
#include "screens/flying_objects/CurvedFlyingObject.h"
#include "screens/flying_objects/ImprovedFlyingTextObject.h"
#include "screens/flying_objects/RemainingMoveFlyingObject.h"
#include "screens/flying_objects/StarFlyingObject.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class FlyingObjectKindsTest : public RenderTest::HeadlessScreenFixture<64, 64>,
                              protected ScreensDataFixture {
protected:
    static constexpr double FRAME = 1.0 / 30.0;

    void SetUp() override {
        HeadlessScreenFixture::SetUp();
        // Both the engine's generator and the helper's are put back to a known state, so a test
        // draws the same values whichever tests ran before it.
        Engine::Random::InitState(7);
        Tolv::Framework::Utils::RandomUtils::ResetGenerator();
    }

    /// A request from `from` to `to` that counts its arrivals and progress reports.
    template <class Data = Tolv::UISystem::FlyingObjectData>
    std::shared_ptr<Data> Request(Engine::Vector2 from, Engine::Vector2 to) {
        // The callbacks count into the fixture, so the data must not report after the fixture is
        // gone. The counters are not reset per request; tests that read them make a single one.
        auto data = std::make_shared<Data>();
        data->SetStartCanvasPosition(from);
        data->SetEndCanvasPosition(to);
        data->onReached = [this] { ++arrivals; };
        data->onXPercentReached = [this] { ++progressReports; };
        return data;
    }

    /// Starts the flight and steps frames until it ends; `everyFrame` runs before each step with
    /// the number of frames stepped so far. Returns the frames stepped.
    template <class Kind, class Data>
    int FlyToTheEnd(Kind& kind, const std::shared_ptr<Data>& data,
                    const std::function<void(int)>& everyFrame = {}) {
        // Starting the routine runs its first step at once, so a flight with nothing to do is
        // already over here and the result is 0. The empty callback is enough, as arrivals are
        // counted through the request data.
        Engine::RoutineHandle flight = kind.StartRoutine(kind.StartFlying(data, [] {}));
        int frames = 0;
        // A flight that does not end stops the loop after 1000 frames, about 33 seconds of game
        // time.
        while (flight.IsRunning() && frames < 1000) {
            if (everyFrame) {
                // The hook sees the state left by the previous step. Frame 0 thus shows what the
                // routine did when it was started, before any time passed.
                everyFrame(frames);
            }
            driver.StepFrames(1, FRAME);
            ++frames;
        }
        return frames;
    }

    int arrivals = 0;
    int progressReports = 0;

    // Unlike FlyToTheEnd, this stops at the arrival passed to StartFlying, even if the routine
    // still has something to finish afterwards. It suits data that was built without Request.
    template <class Kind, class Data>
    int FramesToReach(Kind& kind, const std::shared_ptr<Data>& data,
                      const std::function<void()>& everyFrame = {}) {
        bool reached = false;
        kind.StartRoutine(kind.StartFlying(data, [&reached] { reached = true; }));
        int frames = 0;
        while (!reached && frames < 1000) {
            if (everyFrame) {
                everyFrame();
            }
            driver.StepFrames(1, FRAME);
            ++frames;
        }
        return frames;
    }
};

TEST_F(FlyingObjectKindsTest, ABoardIconTakesAtMostItsLongestDurationAndSwellsHalfWay) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Icon");
    auto& icon = object->AddComponent<BoardFlyingObject>();
    // 1000 units at 100 a second would take ten seconds. The limit of half a second wins, which is
    // 15 frames.
    icon.speed = 100;
    icon.maxDuration = 0.5f;
    auto data = std::make_shared<BoardFlyingObjectData>();
    data->objectId = "gold";
    data->SetStartCanvasPosition({0, 0});
    data->SetEndCanvasPosition({1000, 0});
    float largest = 0;
    // The largest scale is sampled during the flight, because the swelling has its peak on the way
    // and would not show in the final state.
    const int frames = FramesToReach(
        icon, data, [&] { largest = std::max(largest, object->GetTransform().LocalScale().x); });
    EXPECT_NEAR(frames, 0.5 / FRAME, 1.5) << "not the ten seconds its speed would take";
    EXPECT_GT(largest, 2.3f);
    EXPECT_EQ(object->GetTransform().LocalPosition().x, 1000);
}

TEST_F(FlyingObjectKindsTest, ACoinWaitsInvisibleThenFliesFromItsStartWithoutSpreading) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Coin");
    auto& group = object->AddComponent<Engine::Ui::CanvasGroup>();
    auto& coin = object->AddComponent<CurrencyFlyingObject>();
    coin.canvasGroup = &group;
    // Equal bounds take the chance out of the delay: 0.3 seconds are nine frames.
    coin.minDelay = coin.maxDelay = 0.3f;
    auto data = std::make_shared<CurrencyFlyingObjectData>();
    data->currencyId = "gold";
    data->spread = false;
    data->SetStartCanvasPosition({0, 0});
    data->SetEndCanvasPosition({0, 400});
    int frame = 0;
    FramesToReach(coin, data, [&] {
        // The first eight calls of the hook are checked, which leaves one frame of slack before
        // the delay runs out. The counter is raised in the condition, so the message counts from
        // 1.
        if (frame++ < 8) {
            EXPECT_EQ(group.alpha, 0.0f) << "frame " << frame;
            EXPECT_EQ(object->GetTransform().LocalPosition().y, 0.0f);
        }
    });
    // The hook runs once per stepped frame, so this says that the arrival came after the delay and
    // not during it.
    EXPECT_GT(frame, 9);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(object->GetTransform().LocalPosition().y, 400);
}

TEST_F(FlyingObjectKindsTest, TheCurvesOfStarsAndCurvedIconsRunFromTheLastPointToTheFirst) {
    const Engine::Vector2 a{100, 0};
    const Engine::Vector2 b{0, 100};
    const Engine::Vector2 c{-100, 0};
    struct Case {
        float t;
        Engine::Vector2 expected;
    };
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x is 25 - 25 = 0 and y is half of 100. The
    // values -1 and 2 show that t is held within 0 to 1.
    for (const Case& test :
         {Case{-1, c}, Case{0, c}, Case{0.5f, {0, 50}}, Case{1, a}, Case{2, a}}) {
        // Each of the two kinds has a Bezier function of its own, so a change to one has to be
        // repeated in the other for this to hold.
        for (const Engine::Vector2 point : {StarFlyingObject::Bezier(test.t, a, b, c),
                                            CurvedFlyingObject::Bezier(test.t, a, b, c)}) {
            EXPECT_NEAR(point.x, test.expected.x, 1e-4) << "t " << test.t;
            EXPECT_NEAR(point.y, test.expected.y, 1e-4) << "t " << test.t;
        }
    }
}

TEST_F(FlyingObjectKindsTest, AStarPopsOnlyWhenItsPopOutlastsTheCut) {
    struct Case {
        float scaleUpDuration;
        bool pops;
    };
    // A pop of 0.2 seconds is still skipped like one of zero, and the star begins at its largest
    // scale; 0.6 seconds is long enough to be played.
    for (const Case& test : {Case{0.0f, false}, Case{0.2f, false}, Case{0.6f, true}}) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Star");
        auto& star = object->AddComponent<StarFlyingObject>();
        star.maxScale = {2, 2, 1};
        star.scaleUpDuration = test.scaleUpDuration;
        star.flySpeed = 300;
        auto data = Request({0, 0}, {0, 300});
        star.StartRoutine(star.StartFlying(data, [] {}));
        // Read before any frame is stepped, so this is the scale set by the routine's first step.
        const Engine::Vector3 first = object->GetTransform().LocalScale();
        if (test.pops) {
            EXPECT_EQ(first.x, 0.0f) << "springs up from nothing";
            // Six frames are 0.2 seconds. By then the scale has grown past 1 while the position is
            // unchanged, so the travel begins only after the pop.
            driver.StepFrames(6, FRAME);
            EXPECT_GT(object->GetTransform().LocalScale().x, 1.0f) << "0.2 s into its pop";
            EXPECT_EQ(object->GetTransform().LocalPosition().y, 0.0f) << "still popping";
        } else {
            EXPECT_EQ(first.x, 2.0f) << "at its largest at once: " << test.scaleUpDuration;
            EXPECT_EQ(first.z, 1.0f);
        }
        // Destroying the star keeps its unfinished flight from running on during the next case.
        Engine::SceneObject::Destroy(object);
    }
}

TEST_F(FlyingObjectKindsTest, AStarShrinksToItsSizeOnASideSwingReportsOnceAndWaitsForItsSparks) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Star");
    auto& image = object->AddComponent<Engine::Ui::Image>();
    auto& sparks =
        Engine::SceneObject::Create("Sparks", object)->AddComponent<Engine::ParticleSystem>();
    // The system is stopped and three sparks are emitted by hand, each with a fixed life of two
    // seconds. That fixes the moment at which the star may end.
    sparks.Stop(true);
    sparks.startLifetime = {2, 2};
    sparks.Emit(3);
    auto& star = object->AddComponent<StarFlyingObject>();
    star.starImage = &image;
    star.particleSystems = {&sparks};
    star.maxScale = {2, 2, 1};
    // Short enough for the pop to be skipped, so the travel starts at once and the frame numbers
    // below need no offset.
    star.scaleUpDuration = 0.2f;
    star.flySpeed = 300;
    star.rotateSpeed = 90;
    auto data = Request({0, 0}, {0, 300});
    // Half of a 30-frame flight is frame 15. The hook runs before the step, so the report is first
    // visible to it at frame 16.
    data->xPercent = 0.5f;
    float widest = 0;
    int landedAt = -1;
    const int frames = FlyToTheEnd(star, data, [&](int frame) {
        widest = std::max(widest, std::abs(object->GetTransform().LocalPosition().x));
        EXPECT_EQ(progressReports, frame > 15 ? 1 : 0) << "frame " << frame;
        // The first hook call after the arrival records the landing. The picture is hidden by
        // then, though the object stays for its sparks.
        if (arrivals == 1 && landedAt < 0) {
            landedAt = frame;
            EXPECT_FALSE(image.IsEnabled());
        }
    });
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(progressReports, 1);
    EXPECT_NEAR(landedAt, 30, 1) << "300 units at 300 a second";
    // The routine outlasts the arrival: it lands after about 30 frames and ends after about 60,
    // when the sparks emitted at the start have died.
    EXPECT_NEAR(frames, 2.0 / FRAME, 2) << "the sparks live two seconds";
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.0f, 0.05f);
    EXPECT_GT(object->GetTransform().LocalPosition().y, 270) << "its last step, a frame short";
    EXPECT_EQ(widest, 0.0f) << "a straight climb has no sideways swing";
    EXPECT_NE(object->GetTransform().LocalRotation().z, 0.0f) << "it spins";
}

TEST_F(FlyingObjectKindsTest, AStarSwingsOutBeyondItsSideOfTravel) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Star");
    auto& star = object->AddComponent<StarFlyingObject>();
    // Without a pop the star is already travelling from the first frame.
    star.scaleUpDuration = 0;
    star.flySpeed = 400;
    float rightmost = 0;
    FlyToTheEnd(star, Request({0, 0}, {200, 400}), [&](int) {
        rightmost = std::max(rightmost, object->GetTransform().LocalPosition().x);
    });
    // A quadratic Bezier stays within the span of its three points, so passing x = 200 takes a
    // control point further out than the end itself.
    EXPECT_GT(rightmost, 200.0f) << "the control point lies 1.7 widths out to the right";
}

TEST_F(FlyingObjectKindsTest, ARemainingMoveFlightWithoutTravelHasNoBowAndLandsAtOnce) {
    // Travel of zero length has no direction to stand at right angles to. The result must be a
    // zero vector for either side, not a division by zero.
    EXPECT_EQ(RemainingMoveFlyingObject::BowNormal({0, 0}, 1, 250).Magnitude(), 0.0f);
    EXPECT_EQ(RemainingMoveFlyingObject::BowNormal({0, 0}, -1, 250).Magnitude(), 0.0f);
    Engine::SceneObject* object = Engine::SceneObject::Create("Mark");
    auto& mark = object->AddComponent<RemainingMoveFlyingObject>();
    // The start equals the end but differs from the object's own position at zero, so the last
    // check can tell whether the flight ever placed the object.
    auto data = Request({50, 80}, {50, 80});
    EXPECT_EQ(FlyToTheEnd(mark, data), 0) << "over in its first step, without a frame";
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(object->GetTransform().LocalPosition().x, 0.0f) << "never placed on a curve";
}

TEST_F(FlyingObjectKindsTest, ARemainingMoveFlightBowsAWholeHundredToThreeHundredToEitherSide) {
    bool left = false;
    bool right = false;
    // Each flight draws its own side and size. Twelve of them, with the generators reset, are
    // enough for both sides to come up.
    for (int flight = 0; flight < 12; ++flight) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Mark");
        auto& mark = object->AddComponent<RemainingMoveFlyingObject>();
        // With linear easing the 600 units take one second, so ten frames cover about a third of
        // the way. There 2e(1-e) is about 0.44, and a bow of 100 would lift the object by some 44
        // units.
        mark.easeType = DataModel::EaseType::Lerp;
        mark.speed = 600;
        auto data = Request({0, 0}, {600, 0});
        mark.StartRoutine(mark.StartFlying(data, [] {}));
        driver.StepFrames(10, FRAME);
        // Along a Bezier through the middle plus n: the point is lerp(start, end, e) + 2e(1-e)n.
        const Engine::Vector3 at = object->GetTransform().LocalPosition();
        // The travel runs along x, so the bow lies wholly in y. Progress can be read from x alone,
        // and the bow follows by dividing y by its weight at that progress.
        const float e = at.x / 600.0f;
        const float bow = at.y / (2 * e * (1 - e));
        // The bounds admit whole numbers from 100 to 299, with a margin of 0.1 for rounding.
        EXPECT_GE(std::abs(bow), 99.9f);
        EXPECT_LT(std::abs(bow), 299.1f);
        EXPECT_NEAR(bow, std::round(bow), 0.1f) << "a whole number of units";
        (bow > 0 ? left : right) = true;
        Engine::SceneObject::Destroy(object);
    }
    EXPECT_TRUE(left && right) << "the side is drawn for each flight";
}

TEST_F(FlyingObjectKindsTest, ARemainingMoveFlightEndsOnceItsTrailHasFadedAndItsHitIsOver) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Mark");
    auto& trail = object->AddComponent<Engine::TrailRenderer>();
    // Points of the trail live for half a second. At 300 units a second the mark moves 10 units a
    // frame, well over the smallest vertex distance, so the trail keeps gaining points.
    trail.time = 0.5f;
    trail.minVertexDistance = 1;
    Engine::SceneObject* hit = Engine::SceneObject::Create("Hit", object);
    auto& hitParticle = hit->AddComponent<Engine::ParticleSystem>();
    // One burst of five particles with a fixed life of one second and no looping makes the hit
    // last a known time.
    hitParticle.startLifetime = {1, 1};
    hitParticle.rateOverTime = 0;
    hitParticle.bursts = {{0, 5}};
    hitParticle.loop = false;
    hitParticle.duration = 0.1f;
    auto& mark = object->AddComponent<RemainingMoveFlyingObject>();
    mark.trail = &trail;
    mark.hitParticle = &hitParticle;
    mark.particleSystems = {&hitParticle};
    mark.speed = 300;
    auto data = Request({0, 0}, {300, 0});
    int landedAt = -1;
    bool trailWhileHit = false;
    const int frames = FlyToTheEnd(mark, data, [&](int frame) {
        // The landing is noted before the checks, so the call that first sees the arrival already
        // expects the hit to be shown.
        if (arrivals == 1 && landedAt < 0) {
            landedAt = frame;
        }
        if (landedAt < 0) {
            EXPECT_FALSE(hit->IsActiveSelf()) << "frame " << frame;
        } else {
            trailWhileHit = trailWhileHit || trail.HasPoints();
            EXPECT_TRUE(hit->IsActiveSelf()) << "frame " << frame;
        }
    });
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(landedAt, 30, 1);
    EXPECT_TRUE(trailWhileHit);
    EXPECT_FALSE(trail.HasPoints());
    // The fading trail and the hit overlap, so the wait after landing is about 30 frames and not
    // the 45 of both times added together.
    EXPECT_NEAR(frames - landedAt, 1.0 / FRAME, 3)
        << "the trail's half second, then the hit's second";
    EXPECT_FALSE(hit->IsActiveSelf()) << "the hit is put away at the end";
}

TEST_F(FlyingObjectKindsTest, ACurvedIconWaitsThenGrowsAlongItsBowAndLandsOnTheEnd) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Icon");
    Engine::SceneObject* spinner = Engine::SceneObject::Create("Spinner", object);
    Engine::SceneObject* shadow = Engine::SceneObject::Create("Shadow", object);
    auto& picture = spinner->AddComponent<Engine::Ui::Image>();
    auto& icon = object->AddComponent<CurvedFlyingObject>();
    icon.images = {&picture};
    icon.rotateTarget = spinner;
    icon.shadow = shadow;
    icon.startingScale = {1, 1, 1};
    icon.endingScale = {3, 3, 1};
    // Linear easing makes the half-way scale easy to predict. 400 units at 400 a second take 30
    // frames, after a wait of three.
    icon.easeType = DataModel::EaseType::Lerp;
    icon.flySpeed = 400;
    icon.rotateSpeed = 90;
    auto data = Request({0, 0}, {0, 400});
    data->xPercent = 0.25f;
    float leftmost = 0;
    float lowestShadow = 0;
    FlyToTheEnd(icon, data, [&](int frame) {
        const Engine::Vector3 at = object->GetTransform().LocalPosition();
        if (frame < 3) {
            EXPECT_EQ(at.y, 0.0f) << "waits a tenth of a second, frame " << frame;
        }
        // Frame 18 is the wait of 3 frames plus half of the 30 in flight, where the scale is
        // midway between 1 and 3.
        if (arrivals == 0 && frame == 18) {
            EXPECT_NEAR(object->GetTransform().LocalScale().x, 2.0f, 0.1f) << "half-way";
        }
        leftmost = std::min(leftmost, at.x);
        // The shadow is a child of the icon, so its local position measures how far it falls away
        // from the icon, whatever the icon's own path.
        lowestShadow = std::min(lowestShadow, shadow->GetTransform().LocalPosition().y);
    });
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(progressReports, 1);
    EXPECT_LT(leftmost, -50.0f) << "bows to the left of its travel";
    EXPECT_LT(lowestShadow, -50.0f) << "the shadow drops away mid-flight";
    EXPECT_EQ(object->GetTransform().LocalPosition().y, 400);
    EXPECT_EQ(object->GetTransform().LocalScale().x, 3.0f);
    // On landing the picture is switched off. The rotation is looked for on the spinner, since
    // that is the object the icon was told to turn.
    EXPECT_FALSE(picture.IsEnabled());
    EXPECT_FALSE(Engine::Quaternion::Approximately(spinner->GetTransform().LocalRotation(),
                                                   Engine::Quaternion::Identity()));
}

TEST_F(FlyingObjectKindsTest, AnImprovedTextScalesAlongItsCurveAndLastsAsLongAsItsLongestCurve) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Text");
    auto& label = object->AddComponent<Engine::Ui::Text>();
    auto& group = object->AddComponent<Engine::Ui::CanvasGroup>();
    auto& text = object->AddComponent<ImprovedFlyingTextObject>();
    text.text = &label;
    text.canvasGroup = &group;
    text.movementScale = 100;
    // The movement and alpha curves end at 0.5 seconds and the scale curve at 1. After their end
    // the shorter two hold their last values while the text goes on scaling.
    text.movementCurve = Engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
    text.alphaCurve = Engine::AnimationCurve::Linear(0, 1, 0.5f, 0);
    text.scaleCurve = Engine::AnimationCurve::Linear(0, 1, 1, 3);
    // The end position differs plainly from the start, so the final x of 10 shows that this kind
    // ignores it and moves by its curve alone.
    auto data = Request<Tolv::UISystem::TextFlyingObjectData>({10, 20}, {500, 500});
    data->text = "+5";
    const int frames = FlyToTheEnd(text, data, [&](int frame) {
        // Frame 15 is half a second: the scale is 1 + 2 * 0.5 = 2, y is the start's 20 plus the
        // full movement of 100, and alpha has just reached zero.
        if (frame == 15) {
            EXPECT_NEAR(object->GetTransform().LocalScale().x, 2.0f, 0.05f);
            EXPECT_NEAR(object->GetTransform().LocalPosition().y, 120.0f, 0.01f);
            EXPECT_NEAR(group.alpha, 0.0f, 0.01f);
        }
    });
    EXPECT_EQ(label.text, "+5");
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(frames, 1.0 / FRAME, 1.5) << "the scale curve's second, not the others' half";
    // The scale grows by about 0.07 a frame, so the tolerance of 0.1 admits a last step that falls
    // one frame short of 3.
    EXPECT_NEAR(object->GetTransform().LocalScale().y, 3.0f, 0.1f) << "its last step";
    EXPECT_EQ(object->GetTransform().LocalPosition().x, 10.0f);
}

} // namespace

// The started game, drawn headless on the shipped resources, played through its own input: what
// the game registry hands the running game (the action queues, visual effects) and what a swipe
// over a currency drop shows on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/action_queue/Actions.h"
#include "app/effects/VFXView.h"
#include "data_model/generated/Contexts.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/services/IFlyingObjects.h"
#include "tests/startup/init/StartupFixture.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/manager/UIManager.h"

using namespace DataModel;
using StartupTest::StartupFixture;
using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::UIManager;

namespace {

class TownPlayTest : public StartupFixture {
protected:
    TownPlayTest() { renderer.Attach(driver); }
    // The game ends while the screen still stands, as the program ends it.
    ~TownPlayTest() override { Reset(); }

    /// A first start accepted on the consent screen and played until the Town is active.
    void StartInTown() {
        // The first-session tutorial's hints move over the board and would cover the flights
        // these tests look at.
        Engine::PlayerPrefs::Shared().SetInt("tutorial_disabled", 1);
        Engine::PlayerPrefs::Shared().Save();
        Launch();
        Frame();
        TapAccept();
        for (int frame = 0; frame < 600 && !InTown(); ++frame) {
            Frame();
        }
        ASSERT_TRUE(InTown());
        // Start-up lasts a minimum of wall-clock time, so on a busy machine the Town can begin
        // under the splash, which takes touches and covers the board until it has faded out.
        Frames(60);
    }
    static bool InTown() {
        const GameEntity* state = Contexts::sharedInstance().game().activeGameStateEntity();
        return state != nullptr && state->isTownGameState();
    }

    static Engine::Vector2 ScreenPointOf(Engine::Vector3 world) {
        const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    void Touch(Engine::InputEvent::Kind kind, Engine::Vector2 at) {
        Engine::Input::Instance().Queue(Engine::InputEvent::TouchAt(kind, 0, at));
    }

    /// Sends an idle unit to the castle and plays until a drop lies on the board.
    GameEntity* ADrop() {
        GameContext& game = Contexts::sharedInstance().game();
        for (int frame = 0; frame < 1200; ++frame) {
            for (GameEntity* entity : game.GetEntities()) {
                if (entity->hasCollectibleCurrency() && entity->hasView() &&
                    !entity->isDestroyed() && !entity->hasMove()) {
                    return entity;
                }
            }
            if (frame % 60 == 0) {
                for (GameEntity* unit : game.GetGroup(GameMatcher::Unit()).GetEntities()) {
                    if (!unit->isAttack()) {
                        const Engine::Vector2 at = ScreenPointOf(unit->position().value);
                        Touch(Engine::InputEvent::Kind::TouchDown, at);
                        Frame();
                        Touch(Engine::InputEvent::Kind::TouchUp, at);
                        break;
                    }
                }
            }
            Frame();
        }
        return nullptr;
    }

    static FlyingObjectModule& Flights() {
        FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
        EXPECT_NE(module, nullptr);
        return *module;
    }
    static std::vector<FlyingObjectModule::Request> Icons() {
        const auto* icons =
            Flights().GetFlyingObjectsWithId(IFlyingObjects::Constants::BOARD_OBJECT_ASSET);
        return icons != nullptr ? *icons : std::vector<FlyingObjectModule::Request>{};
    }

    /// How many pixels of the square of `half` pixels around a screen point (from the bottom
    /// left) differ between two pictures of the screen.
    static int ChangedPixels(const Engine::Image& a, const Engine::Image& b, Engine::Vector2 at,
                             int half) {
        int changed = 0;
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) {
                const int x = static_cast<int>(at.x) + dx;
                const int y = a.Height() - 1 - (static_cast<int>(at.y) + dy);
                if (x < 0 || y < 0 || x >= a.Width() || y >= a.Height()) {
                    continue;
                }
                const auto p = a.GetPixel(x, y);
                const auto q = b.GetPixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) {
                    ++changed;
                }
            }
        }
        return changed;
    }

    static void SetIconsAlpha(const std::vector<FlyingObjectModule::Request>& icons, float alpha) {
        for (const FlyingObjectModule::Request& flying : icons) {
            if (const Engine::SceneObject* object = flying->gameObject.Get()) {
                // The icon draws through its preview's shown child.
                object->GetComponentBelow<Engine::Ui::Graphic>()->color.a = alpha;
            }
        }
    }

    Engine::Renderer renderer{Engine::Renderer::Settings{1080, 1920, false, "town"}};
};

TEST_F(TownPlayTest, AnActionQueuedInTheRunningGameIsUpdatedEveryFrameUntilItCompletes) {
    StartInTown();
    int updates = 0;
    ActionQueue& queue = GameRegistry::ActionQueue().DefaultQueue();
    queue.Push(std::make_unique<CallbackAction>([&updates] { return ++updates == 3; }));
    Frames(5);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(queue.HasAction());
}

TEST_F(TownPlayTest, TheRegisteredVisualEffectsPlayAnEffectInTheRunningGame) {
    StartInTown();
    auto spark = Engine::SceneObject::CreateDetached("Spark");
    auto& particles = spark->AddComponent<Engine::ParticleSystem>();
    particles.duration = 0.5f;
    particles.loop = false;
    spark->AddComponent<VFXView>();
    spark->SetActive(false);

    auto& effects = dynamic_cast<VFXService&>(GameServices::VFX());
    const int id = effects.Play(*spark, {0, 0, 0});
    ASSERT_GE(id, 0);
    Frames(10);
    EXPECT_FALSE(effects.IsCompleted(id));
    Frames(30);
    EXPECT_TRUE(effects.IsCompleted(id)) << "half a second of game time later";
}

TEST_F(TownPlayTest, ASwipeOverADropFliesOneIconPerUnitToTheWarehouseAndDrawsThem) {
    StartInTown();
    GameEntity* drop = ADrop();
    ASSERT_NE(drop, nullptr) << "no unit's strike dropped currency";
    const std::string currency = drop->configId().id;
    // As a unit of level 3 drops it.
    const int amount = 3;
    drop->ReplaceCollectibleCurrency(amount);
    MetaContext& meta = Contexts::sharedInstance().meta();
    const double before = CurrencyExtensions::GetCurrency(meta, currency);
    const Engine::Vector2 at = ScreenPointOf(drop->position().value);
    ASSERT_TRUE(Icons().empty());

    Touch(Engine::InputEvent::Kind::TouchDown, at);
    Frame();
    Touch(Engine::InputEvent::Kind::TouchUp, at);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, currency), before + amount) << "added at once";
    const std::vector<FlyingObjectModule::Request> first = Icons();
    ASSERT_EQ(first.size(), 1u) << "the first icon flies at once";
    const FlyingObjectModule::Request icon = first.front();
    EXPECT_EQ(icon->targetId, IFlyingObjects::Constants::WAREHOUSE_TARGET);

    // Along the flight the icons are drawn where they are: hiding them changes the pixels there.
    std::vector<Engine::Vector2> path;
    int created = 1;
    for (int frame = 1; frame <= 40 && !icon->isDestroyed; ++frame) {
        Frame();
        const std::vector<FlyingObjectModule::Request> flying = Icons();
        if (frame == 1) {
            EXPECT_EQ(flying.size(), 1u) << "the next icon waits 0.05 s";
        }
        created = std::max(created, static_cast<int>(flying.size()));
        const Engine::SceneObject* object = icon->gameObject.Get();
        if (frame % 4 != 0 || object == nullptr) {
            continue;
        }
        // A landed icon goes back to its pool (inactive) a moment before its request says so.
        const Engine::Ui::Graphic* graphic = object->GetComponentBelow<Engine::Ui::Graphic>();
        if (graphic == nullptr) {
            continue;
        }
        const Engine::Rect rect = graphic->ScreenRect();
        path.push_back({rect.x + rect.width / 2, rect.y + rect.height / 2});
        const Engine::Image shown = renderer.ReadScreen();
        SetIconsAlpha(flying, 0.0f);
        renderer.RenderFrame();
        const Engine::Image hidden = renderer.ReadScreen();
        SetIconsAlpha(flying, 1.0f);
        EXPECT_GT(ChangedPixels(shown, hidden, path.back(), 10), 200)
            << "no icon is drawn at " << path.back().x << ", " << path.back().y;
    }
    EXPECT_EQ(created, amount) << "one icon per unit, 0.05 s apart";
    ASSERT_GE(path.size(), 3u) << "the flight lasts a while";
    // The warehouse button, at the bottom right.
    const Engine::Vector2 target{icon->endViewportPosition.x * renderer.Width(),
                                 icon->endViewportPosition.y * renderer.Height()};
    EXPECT_GT(target.x, renderer.Width() / 2);
    EXPECT_LT(target.y, renderer.Height() / 4);
    const auto distance = [&target](Engine::Vector2 p) {
        return std::hypot(target.x - p.x, target.y - p.y);
    };
    EXPECT_LT(distance(path.back()), distance(path.front()) - 100) << "towards the warehouse";
    Frames(60);
    EXPECT_TRUE(Icons().empty()) << "every icon has landed";
}

} // namespace

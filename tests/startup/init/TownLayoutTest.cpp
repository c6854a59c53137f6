// The town screen as a player sees it over a long session: the game started as the program starts
// it (consent accepted, the shipped data, a new player), a finger sweeping the board again and
// again (units run to the castle and their drops are collected) and every ready order claimed by
// a tap on its card, until the player reaches level 4 and the castle level 2. All along: the
// top-level elements of the three panels keep apart, no panel covers the board, or the castle
// once it stands in its place (a new level's castle drops in from above, behind its bar), every
// counter shows its text on one line inside its box, and every drop that has landed lies on the
// board. At the end the counters are checked again at amounts in the
// thousands and millions, and the board at every size the level table reaches. With
// TOLV_SCREENSHOT_DIR set, the test leaves PNGs of the town there at levels 1, 3 and 4 and with
// the large amounts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/input/Input.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "gameplay/board_view/BoardView.h"
#include "gameplay/board_view/BuildingViewController.h"
#include "gameplay/board_view/CurrencyViewController.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/order/QuestViewModel.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "tests/startup/init/StartupFixture.h"

using namespace DataModel;
using StartupTest::StartupFixture;

namespace {

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    // Rects that only touch do not overlap; a fraction of a pixel is rounding.
    constexpr float SLACK = 0.5f;
    return a.x + a.width > b.x + SLACK && b.x + b.width > a.x + SLACK &&
           a.y + a.height > b.y + SLACK && b.y + b.height > a.y + SLACK;
}

std::string Describe(const Engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

class TownLayoutTest : public StartupFixture {
protected:
    // A tenth of a second a frame: the session covers several minutes of play.
    static constexpr double STEP = 0.1;

    struct Element {
        std::string name;
        Engine::Rect screen;
    };

    template <class T>
    static std::vector<T*> AllShown() {
        std::vector<T*> found;
        std::vector<Engine::Scene*> scenes = Engine::SceneManager::Instance().LoadedScenes();
        scenes.push_back(&Engine::SceneManager::Instance().PersistentScene());
        for (Engine::Scene* scene : scenes) {
            for (Engine::SceneObject* root : scene->RootObjects()) {
                for (T* component : root->GetComponentsBelow<T>()) {
                    if (component->GetSceneObject().IsActiveInHierarchy()) {
                        found.push_back(component);
                    }
                }
            }
        }
        return found;
    }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            driver.Step(STEP);
        }
    }
    void Started() {
        // The session plays on past the first-session tutorial, whose upgrade step would hold
        // the board until its button is pressed.
        Engine::PlayerPrefs::Shared().SetInt("tutorial_disabled", 1);
        Engine::PlayerPrefs::Shared().Save();
        // Into the Town with the splash gone: on a busy machine start-up's minimum wall-clock
        // time can let the Town begin under the fading splash.
        ASSERT_NO_FATAL_FAILURE(StartAccepted());
        ASSERT_TRUE(IsStarted());
        canvas = FindCanvas();
        ASSERT_NE(canvas, nullptr);
        board = FindBoard();
        ASSERT_NE(board, nullptr);
    }
    static bool IsStarted() {
        Init* init = FindInit();
        return init != nullptr && init->IsCompleted() && FindBoard() != nullptr;
    }
    static Engine::Ui::Canvas* FindCanvas() {
        for (Engine::SceneObject* o = FindObject("CurrencyPanel"); o != nullptr; o = o->Parent()) {
            if (auto* found = o->GetComponent<Engine::Ui::Canvas>()) {
                return found;
            }
        }
        return nullptr;
    }
    static BoardView* FindBoard() {
        const std::vector<BoardView*> boards = AllShown<BoardView>();
        return boards.empty() ? nullptr : boards.front();
    }

    static std::int64_t PlayerLevel() {
        return Contexts::sharedInstance().meta().playerLevelEntity()->playerLevel().currentLevel;
    }
    static int CastleLevel() {
        return Contexts::sharedInstance().meta().castleLevelEntity()->castleLevel().level;
    }

    Engine::Rect UiRect(const Engine::SceneObject& object) const {
        const Engine::RectTransform* rect = object.GetRectTransform();
        EXPECT_NE(rect, nullptr) << object.Name();
        return rect != nullptr ? Engine::Ui::RectLayout::ScreenRect(*rect, canvas->EventCamera())
                               : Engine::Rect{};
    }
    static Engine::Rect WorldRect(const Engine::Bounds& bounds) {
        const Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Vector3 a = camera->WorldToScreenPoint(bounds.min);
        const Engine::Vector3 b = camera->WorldToScreenPoint(bounds.max);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    Engine::Bounds BoardBounds() const {
        return board->GetSceneObject()
            .Find("Ground")
            ->GetComponent<Engine::SpriteRenderer>()
            ->GetBounds();
    }
    Engine::Rect CastleRect() const {
        Engine::Rect joined;
        bool any = false;
        for (const Engine::SpriteRenderer* sprite :
             board->GetSceneObject()
                 .Find("CastleContainer")
                 ->GetComponentsBelow<Engine::SpriteRenderer>()) {
            if (!sprite->GetSceneObject().IsActiveInHierarchy() || sprite->sprite == nullptr) {
                continue;
            }
            const Engine::Rect r = WorldRect(sprite->GetBounds());
            if (!any) {
                joined = r;
                any = true;
                continue;
            }
            const float x0 = std::min(joined.x, r.x);
            const float y0 = std::min(joined.y, r.y);
            const float x1 = std::max(joined.x + joined.width, r.x + r.width);
            const float y1 = std::max(joined.y + joined.height, r.y + r.height);
            joined = {x0, y0, x1 - x0, y1 - y0};
        }
        return joined;
    }

    /// The active top-level elements of the three panels (the orders panel spans the screen, so
    /// its elements stand for it; the bars stand as a whole for their own buttons and counters).
    std::vector<Element> PanelElements() const {
        std::vector<Element> elements;
        for (const char* name : {"CurrencyPanel", "BottomPanel"}) {
            Engine::SceneObject* panel = FindObject(name);
            if (panel != nullptr && panel->IsActiveInHierarchy()) {
                elements.push_back({name, UiRect(*panel)});
            }
        }
        if (Engine::SceneObject* quests = FindObject("QuestsPanel");
            quests != nullptr && quests->IsActiveInHierarchy()) {
            for (Engine::SceneObject* child : quests->Children()) {
                if (child->IsActiveInHierarchy()) {
                    elements.push_back({"QuestsPanel/" + child->Name(), UiRect(*child)});
                }
            }
        }
        return elements;
    }
    /// The elements inside one bar must keep apart too.
    std::vector<Element> BarElements(const char* bar) const {
        std::vector<Element> elements;
        if (Engine::SceneObject* panel = FindObject(bar)) {
            for (Engine::SceneObject* child : panel->Children()) {
                if (child->IsActiveInHierarchy()) {
                    elements.push_back({std::string(bar) + "/" + child->Name(), UiRect(*child)});
                }
            }
        }
        return elements;
    }

    static void ExpectApart(const std::vector<Element>& elements, const std::string& when) {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            for (std::size_t j = i + 1; j < elements.size(); ++j) {
                EXPECT_FALSE(Overlap(elements[i].screen, elements[j].screen))
                    << when << ": " << elements[i].name << " " << Describe(elements[i].screen)
                    << " overlaps " << elements[j].name << " " << Describe(elements[j].screen);
            }
        }
    }

    /// A castle level reached drops the new castle from above into its place, passing behind
    /// the castle's bar, while the explosion stands where it lands.
    bool CastleDropping() const {
        const Engine::SceneObject* explosion =
            board->GetSceneObject().Find("CastleContainer/Explosion");
        return explosion != nullptr && explosion->IsActiveInHierarchy();
    }

    /// The board and the castle at rest keep clear of each other and of the panels; a castle
    /// still dropping into place is checked once it stands.
    void CheckBoardAndCastle(const std::string& when) const {
        const Engine::Rect boardRect = WorldRect(BoardBounds());
        const Engine::Rect castleRect = CastleRect();
        ASSERT_GT(castleRect.width, 0.0f) << when << ": no castle shown";
        EXPECT_FALSE(Overlap(boardRect, castleRect))
            << when << ": the board " << Describe(boardRect) << " runs under the castle "
            << Describe(castleRect);
        const bool dropping = CastleDropping();
        for (const Element& element : PanelElements()) {
            EXPECT_FALSE(Overlap(element.screen, boardRect))
                << when << ": " << element.name << " " << Describe(element.screen)
                << " covers the board " << Describe(boardRect);
            EXPECT_FALSE(!dropping && Overlap(element.screen, castleRect))
                << when << ": " << element.name << " " << Describe(element.screen)
                << " covers the castle " << Describe(castleRect);
        }
    }

    /// The counters of the currency panel, of the castle and of the order cards.
    void CheckCounters(const std::string& when) const {
        for (const char* root : {"CurrencyPanel", "QuestsPanel"}) {
            Engine::SceneObject* object = FindObject(root);
            ASSERT_NE(object, nullptr) << root;
            for (const Engine::Ui::Text* text : object->GetComponentsBelow<Engine::Ui::Text>()) {
                if (!text->GetSceneObject().IsActiveInHierarchy()) {
                    continue;
                }
                const Engine::Rect box = text->GetRectTransform()->GetRect();
                const Engine::Vector2 size = text->TextSize();
                const std::string what = when + ": \"" + text->GetText() + "\" in " +
                                         text->GetSceneObject().Parent()->Name() + "/" +
                                         text->GetSceneObject().Name();
                EXPECT_EQ(text->Lines().size(), 1u) << what;
                EXPECT_LE(size.x, box.width + 0.5f) << what;
                EXPECT_LE(size.y, box.height + 0.5f) << what;
            }
        }
    }

    /// Every landed drop lies on the board; the number of landed drops seen.
    int CheckDrops(const std::string& when) const {
        const Engine::Bounds area = BoardBounds();
        int landed = 0;
        for (const CurrencyViewController* drop : AllShown<CurrencyViewController>()) {
            const Engine::SceneObject* container = drop->container.Get();
            if (!drop->IsLanded() || container == nullptr) {
                continue;
            }
            ++landed;
            const Engine::Vector3 at = container->GetTransform().Position();
            EXPECT_TRUE(at.x >= area.min.x && at.x <= area.max.x && at.y >= area.min.y &&
                        at.y <= area.max.y)
                << when << ": a drop landed at (" << at.x << ", " << at.y << ") off the board ("
                << area.min.x << ", " << area.min.y << ") to (" << area.max.x << ", " << area.max.y
                << ")";
        }
        return landed;
    }

    /// A unit stands on its building: every sprite of a unit's view belongs to the model its
    /// building hosts, so the hop and shrink of the run move them as one.
    static void CheckUnits(const std::string& when) {
        for (const BuildingViewController* unit : AllShown<BuildingViewController>()) {
            const Engine::SceneObject* container = unit->container.Get();
            ASSERT_NE(container, nullptr);
            std::vector<Engine::SceneObject*> hosted = container->Children();
            std::erase_if(hosted, [](const Engine::SceneObject* o) { return !o->IsActiveSelf(); });
            ASSERT_EQ(hosted.size(), 1u) << when << ": one model shown under the building";
            for (const Engine::SpriteRenderer* sprite :
                 unit->GetSceneObject().GetComponentsBelow<Engine::SpriteRenderer>()) {
                if (!sprite->GetSceneObject().IsActiveInHierarchy()) {
                    continue;
                }
                bool inModel = false;
                for (const Engine::SceneObject* o = &sprite->GetSceneObject(); o != nullptr;
                     o = o->Parent()) {
                    inModel = inModel || o == hosted.front();
                }
                EXPECT_TRUE(inModel) << when << ": the sprite " << sprite->GetSceneObject().Name()
                                     << " stays behind when the unit's model moves";
            }
        }
    }

    void CheckAll(const std::string& when) {
        CheckUnits(when);
        ExpectApart(PanelElements(), when);
        ExpectApart(BarElements("CurrencyPanel"), when);
        ExpectApart(BarElements("BottomPanel"), when);
        CheckBoardAndCastle(when);
        CheckCounters(when);
        landedSeen += CheckDrops(when);
    }

    void Screenshot(const std::string& name) {
        if (const char* folder = std::getenv("TOLV_SCREENSHOT_DIR")) {
            renderer.RenderFrame();
            EXPECT_TRUE(renderer.SaveScreenshot(std::string(folder) + "/" + name + ".png"));
        }
    }

    Engine::Renderer renderer{Engine::Renderer::Settings{1080, 1920, false, "town layout"}};
    Engine::Ui::Canvas* canvas = nullptr;
    BoardView* board = nullptr;
    int landedSeen = 0;
};

void Touch(Engine::InputEvent::Kind kind, Engine::Vector2 screen) {
    Engine::InputEvent touch;
    touch.id = 1;
    touch.kind = kind;
    touch.position = screen;
    Engine::Input::Instance().Queue(touch);
}

TEST_F(TownLayoutTest, TheTownReadsRightFromLevelOneToFourAndWithLargeAmounts) {
    Started();
    CheckAll("at the start");
    Screenshot("town_level1");

    const Engine::Camera* camera = Engine::Camera::Main();
    const auto screenOf = [&](float x, float y) {
        const Engine::Vector3 p = camera->WorldToScreenPoint({x, y, 0.0f});
        return Engine::Vector2{p.x, p.y};
    };
    int claimed = 0;
    bool shotAtThree = false;
    int frame = 0;
    constexpr int FRAME_LIMIT = 12000;
    while ((PlayerLevel() < 4 || CastleLevel() < 2) && frame < FRAME_LIMIT) {
        // A sweep of the board of the current level, row by row, half a unit a frame.
        const Engine::Vector2 size =
            PlayerLevelExtensions::GetCurrentLevelData(Contexts::sharedInstance().meta()).boardSize;
        const float left = -size.x * 0.5f - 0.25f;
        const float right = size.x * 0.5f + 0.25f;
        const float top = -3.5f + size.y * 0.5f + 0.25f;
        const float bottom = -3.5f - size.y * 0.5f - 0.25f;
        bool rightwards = true;
        Touch(Engine::InputEvent::Kind::TouchDown, screenOf(left, top));
        Step();
        ++frame;
        for (float y = top; y >= bottom; y -= 0.5f) {
            for (float t = 0.0f; t <= 1.0f; t += 0.5f / (right - left)) {
                const float x = rightwards ? left + (right - left) * t : right - (right - left) * t;
                Touch(Engine::InputEvent::Kind::TouchMove, screenOf(x, y));
                Step();
                ++frame;
            }
            rightwards = !rightwards;
        }
        Touch(Engine::InputEvent::Kind::TouchUp, screenOf(left, bottom));
        Step();
        ++frame;

        // Claim every ready order with a tap on its card.
        for (QuestViewModel* order : AllShown<QuestViewModel>()) {
            if (!order->IsCompleted()) {
                continue;
            }
            Engine::SceneObject* body = order->GetSceneObject().Find("Body");
            ASSERT_NE(body, nullptr);
            const Engine::Rect r = body->GetComponent<Engine::Ui::Graphic>()->ScreenRect();
            const Engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
            Touch(Engine::InputEvent::Kind::TouchDown, centre);
            Step();
            Touch(Engine::InputEvent::Kind::TouchUp, centre);
            Step();
            frame += 2;
            ++claimed;
            if (claimed == 1) {
                // The reward's coins and stars fly to their counters; none hides the player's
                // level on the star.
                const Engine::SceneObject* number =
                    FindObject("CurrencyPanel")->Find("Level/Star/Number");
                ASSERT_NE(number, nullptr);
                int flown = 0;
                for (int i = 0; i < 30; ++i) {
                    Step();
                    ++frame;
                    for (Engine::SceneObject* flight : FindObject("Flights")->Children()) {
                        if (!flight->IsActiveInHierarchy()) {
                            continue;
                        }
                        ++flown;
                        EXPECT_FALSE(Overlap(UiRect(*flight), UiRect(*number)))
                            << flight->Name() << " " << Describe(UiRect(*flight))
                            << " hides the level on the star " << Describe(UiRect(*number));
                    }
                    if (i == 5) {
                        Screenshot("town_reward_landing");
                    }
                }
                EXPECT_GT(flown, 0) << "the reward flies to the counters";
            }
        }
        // A level reached opens its popup; the player reads it and closes it.
        for (int tries = 0; tries < 3; ++tries) {
            Engine::SceneObject* close = nullptr;
            for (Engine::Ui::Button* button : AllShown<Engine::Ui::Button>()) {
                if (button->GetSceneObject().Name() == "CloseButton") {
                    close = &button->GetSceneObject();
                }
            }
            if (close == nullptr) {
                break;
            }
            Step(10); // the popup has opened
            const Engine::Rect r = close->GetComponent<Engine::Ui::Graphic>()->ScreenRect();
            const Engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
            Touch(Engine::InputEvent::Kind::TouchDown, centre);
            Step();
            Touch(Engine::InputEvent::Kind::TouchUp, centre);
            Step(10);
            frame += 22;
        }
        Step(3); // the board settles: drops land, cards slide
        frame += 3;
        const std::string when = "player level " + std::to_string(PlayerLevel()) +
                                 ", castle level " + std::to_string(CastleLevel()) + ", frame " +
                                 std::to_string(frame);
        CheckAll(when);
        if (HasFailure()) {
            break;
        }
        if (!shotAtThree && PlayerLevel() >= 3) {
            Step(20); // the board has grown
            Screenshot("town_level3");
            shotAtThree = true;
        }
    }
    ASSERT_GE(PlayerLevel(), 4) << "orders claimed: " << claimed;
    ASSERT_GE(CastleLevel(), 2);
    EXPECT_GT(landedSeen, 0);
    Step(30);
    ASSERT_FALSE(CastleDropping()) << "the castle of level 2 stands in its place";
    CheckAll("level 4");
    Screenshot("town_level4");

    // Amounts the game reaches later, shown abbreviated on one line.
    MetaContext& meta = Contexts::sharedInstance().meta();
    for (const double amount : {1234.0, 98765.0, 12345678.0, 987654321098.0}) {
        for (const char* currency : {"gold", "gem", "meat"}) {
            const double owned = CurrencyExtensions::GetCurrency(meta, currency);
            CurrencyExtensions::AddCurrency(meta, currency, amount - owned);
        }
        Step(3);
        CheckAll("with " + std::to_string(amount) + " of each currency");
    }
    Screenshot("town_large_amounts");

    // Every board size of the level table.
    for (const auto& row : Contexts::sharedInstance().config().playerLevelConfig()->levels) {
        board->SetSize(row.boardSize);
        CheckBoardAndCastle("board " + std::to_string(row.boardSize.x) + " x " +
                            std::to_string(row.boardSize.y));
    }
}

} // namespace

#pragma once
// The game's fixed strings and numbers: currency ids, analytics event names, effect resource
// paths, input and level constants.

#include <array>

#include "engine/math/Vector2.h"
#include "gameplay/grid/GridLayer.h"

class Constants {
public:
    Constants() = delete;

    // Currency ids: the unique id of each currency's Meta entity and configuration entry.
    class Currency {
    public:
        static constexpr const char* XP = "xp";
        static constexpr const char* GOLD = "gold";
        static constexpr const char* MEAT = "meat";
        static constexpr const char* GEM = "gem";
        static constexpr const char* KEY = "key";
        static constexpr const char* NORMAL_SCROLL = "normal_scroll";
        static constexpr const char* BLUE_SCROLL = "blue_scroll";
        static constexpr const char* PURPLE_SCROLL = "purple_scroll";
        static constexpr const char* GOLDEN_SCROLL = "golden_scroll";
    };

    // Names of the game's analytics events.
    class Analytics {
    public:
        static constexpr const char* ORDER_COMPLETE = "order_complete";
        static constexpr const char* UPGRADE_UNIT = "upgrade_unit";
        static constexpr const char* LEVEL_UP = "level_up";
        static constexpr const char* UI_CLICK = "ui_click";
        static constexpr const char* ECON_EARN = "econ_earn";
        static constexpr const char* ECON_SPEND = "econ_spend";
        static constexpr const char* IAP_FUNNEL = "iap_shop_funnel";
        static constexpr const char* FTUE = "ftue";
        static constexpr const char* LOAD_FUNNEL = "load_funnel";
    };

    // Sound resource paths and haptic effect names.
    class Effects {
    public:
        static constexpr const char* SOUNDS_FOLDER = "Sounds/";
        static constexpr const char* UI = "UI/";
        static constexpr const char* MUSIC = "Music/";
        static constexpr const char* BOARD_MUSIC = "Sounds/Music/Gameplay";
        static constexpr const char* META_MUSIC = "Sounds/Music/Home-Screen";
        static constexpr const char* TAP = "Sounds/UI/UI-Tap";
        static constexpr const char* TAP_BOOSTERS = "Sounds/UI/UI-Tap-Boosters";
        static constexpr const char* PACK_PURCHASED = "Sounds/UI/Pack-Purchased";
        static constexpr const char* COIN_PURCHASED = "Sounds/UI/Coin-Purchased";
        static constexpr const char* HAPTIC_LIGHT = "haptic_light";
        static constexpr const char* HAPTIC_MEDIUM = "haptic_medium";
        static constexpr const char* HAPTIC_HEAVY = "haptic_heavy";

        enum class MetaEffects {
            BUILD_CERAMIC = 0,
            BUILD_CLOTH = 1,
            BUILD_WOOD = 2,
            BUILD_METAL = 3,
        };
    };

    class Input {
    public:
        // Seconds within which a second tap counts as a double tap.
        static constexpr float DOUBLE_TAP_TIME_THRESHOLD = 0.3f;
        // The dots per inch taken when the platform reports none.
        static constexpr float DEFAULT_SCREEN_DPI = 160.0f;

        // The screen's dots per inch as the platform reports it, DEFAULT_SCREEN_DPI for 0.
        static float GetScreenDpi();
        // The squared distance in screen pixels by which a touch must move to count as a drag,
        // for the platform's reported dpi.
        static float DRAG_THRESHOLD_SQR();
        // The same for a given reported dpi: p = 32 for 0, else dpi / 100 * 20, rounded to the
        // nearest whole number (halves to even) and squared.
        static float DragThresholdSqrFor(float reportedDpi);
    };

    class Level {
    public:
        static constexpr int HERO_AMOUNT_IN_BATTLE = 5;
        // Orders open at the same time.
        static constexpr int QUEST_AMOUNT = 4;

        // The layers of a grid: ground tiles (TILE 0) and the objects on them (OBJECT 1).
        using GridLayer = ::GridLayer;

        static constexpr std::array<const char*, 3> FILLERS = {
            "Prefabs/Buildings/Fillers/Filler1",
            "Prefabs/Buildings/Fillers/Filler2",
            "Prefabs/Buildings/Fillers/Filler3",
        };
        static constexpr std::array<const char*, 4> DECORATIVE_BUILDINGS = {
            "Prefabs/Buildings/Decorative/DecorativeBuilding1",
            "Prefabs/Buildings/Decorative/DecorativeBuilding2",
            "Prefabs/Buildings/Decorative/DecorativeBuilding3",
            "Prefabs/Buildings/Decorative/DecorativeBuilding4",
        };
        static constexpr std::array<const char*, 2> WALKING_NPCS = {
            "Prefabs/NPCs/CitizenWagon",
            "Prefabs/NPCs/Citizen1",
        };
        // Walking citizens on the board: five per kind, at most 20.
        static constexpr int WALKING_NPC_AMOUNT() {
            return 5 * static_cast<int>(WALKING_NPCS.size()) < 20
                       ? 5 * static_cast<int>(WALKING_NPCS.size())
                       : 20;
        }
        // The place of the index-th hero of a battle line; enemies stand mirrored in x.
        static constexpr Engine::Vector2 GetUnitPosition(int index, bool isEnemy) {
            const float side = isEnemy ? -1.0f : 1.0f;
            return {side * (static_cast<float>(index) * 0.3f - 2.75f),
                    static_cast<float>(index) * 0.7f - 2.7f};
        }
    };
};

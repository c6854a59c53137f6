#pragma once
// The view of a currency drop: the currency's picture (its Info image), flown out of the castle
// to the drop's place over 0.3 s along a curve, growing with a back-out ease to its size (drops
// placed higher end smaller).

#include <optional>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Handle.h"
#include "gameplay/view/GameElementViewController.h"

class CurrencyViewController final : public GameElementViewController {
public:
    class Constants {
    public:
        static constexpr float FLIGHT_DURATION = 0.3f;
        static constexpr Engine::Vector3 CASTLE_POSITION{0.0f, 1.8f, 0.0f};
        static constexpr float ARC_HEIGHT = 2.0f;
        /// Drops land on the board, whose middle row is this high; the end scale reads their
        /// height as if that row stood where drops once landed around the castle, so that drops
        /// further back still end smaller and the middle row keeps its size.
        static constexpr float BOARD_MIDDLE_Y = -3.5f;
        static constexpr float LANDING_MIDDLE_Y = 1.3f;
    };

    Engine::Handle<Engine::SpriteRenderer> spriteRenderer;
    Engine::Handle<Engine::SceneObject> container;

    void Show() override;
    /// Shown and done flying out of the castle: the drop lies where it landed.
    bool IsLanded() const { return !flight.has_value(); }

    // The scale a drop ends at for the container's world height.
    static float EndScale(float worldY);

    static void RegisterType();

protected:
    void OnUpdate() override;

private:
    struct Flight {
        Engine::Vector2 start;
        Engine::Vector2 middle;
        float endScale = 1.0f;
        float time = 0.0f;
    };
    std::optional<Flight> flight;
};

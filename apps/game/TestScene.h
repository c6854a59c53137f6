#pragma once
// The picture the game shows until its start-up flow is in place: the board ground with the
// castle and heroes on it, a sprite of every atlas, UI shapes on the UI camera and text with an
// inline emoji, so a person can see at a glance that drawing works; over it the UI toolkit's
// sample screen (a panel with a title, a filled bar, two buttons and a scrolling list).

namespace Tolv::Game {

class TestScene {
public:
    /// Builds the scene in the active scene: a main camera (the town's view: z = -10, zoom 9) and
    /// a UI camera drawing the "UI" render layer over it.
    static void Build();

private:
    static void ShowSampleScreen();
};

} // namespace Tolv::Game

#pragma once
// Registers the board's view components by name for templates ("BoardView",
// "BuildingViewController", "UnitView", "CurrencyViewController", "BoardViewModel").

class BoardViews {
public:
    BoardViews() = delete;
    static void RegisterTypes();
};

/*
 * Gathers the board's component registrations into one call, which has to run before a scene
 * template that names any of these types is built.
 */
#include "gameplay/board_view/BoardViews.h"

#include "gameplay/board_view/BoardView.h"
#include "gameplay/board_view/BoardViewModel.h"
#include "gameplay/board_view/BuildingViewController.h"
#include "gameplay/board_view/CurrencyViewController.h"
#include "gameplay/board_view/UnitView.h"

void BoardViews::RegisterTypes() {
    BoardView::RegisterType();
    BuildingViewController::RegisterType();
    UnitView::RegisterType();
    CurrencyViewController::RegisterType();
    BoardViewModel::RegisterType();
}

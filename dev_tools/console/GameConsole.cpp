/*
 * Declares the game's console commands, properties and quick-access entry in one table and ties
 * the console's lifetime to the program's. Start registers the component types, hands the table to
 * TolvConsole and gives the banner a toggle callback; Stop takes these steps back. The table is
 * plain data: the functions it names run later, when a line is executed or a menu button is
 * clicked. Registration has to come first, because the console instantiates templates that contain
 * these components.
 */
#include "dev_tools/console/GameConsole.h"

#include "app/save/SaveService.h"
#include "dev_tools/console/AutoCompleteElement.h"
#include "dev_tools/console/AutoCompleteLayoutView.h"
#include "dev_tools/console/QuickAccessMenuView.h"
#include "dev_tools/console/TolvConsole.h"
#include "dev_tools/console/TolvConsoleTrigger.h"
#include "dev_tools/console/TolvConsoleView.h"
#include "dev_tools/console/TolvDebugPanel.h"
#include "dev_tools/console/UIListController.h"
#include "dev_tools/snapshot/TolvSnapshot.h"
#include "engine/scene/SceneObject.h"
#include "framework/screen_utils/SafeArea.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/game/Game.h"
#include "gameplay/player_level/PlayerLevelUpSystem.h"
#include "screens/flying_objects/NewAreaTextFlyingObject.h"
#include "screens/popups/DialoguePopup.h"
#include "screens/popups/GenericPopup.h"
#include "screens/tutorial/TutorialService.h"

namespace Tolv::Dev::Console {

TolvConsoleTable GameConsole::ShippedTable() {
    TolvConsoleTable table;

    TolvConsoleModule& snapshot = table.AddModule("Tolv.Snapshot");
    snapshot
        .Command(Snapshot::TolvSnapshot::Constants::COMMAND,
                 &Snapshot::TolvSnapshot::TakeSnapshotCommand)
        .Description("Writes a snapshot (version, log, preferences, screenshot, entities) to the "
                     "data folder and offers where to send it.");

    TolvConsoleModule& framework = table.AddModule("Tolv.Framework");
    framework.Command("safe_area", &Framework::Utils::SafeArea::PrintSafeArea)
        .Description("Shows the screen size, the safe area and the display cutouts.");

    // TolvConsole::Initialize reads a module whose name starts with its module prefix or equals
    // MAIN_MODULE and skips others without a message, so this name decides whether the game's
    // commands appear.
    TolvConsoleModule& game = table.AddModule(std::string(TolvConsole::Constants::MAIN_MODULE));
    const std::string currencyId = CurrencyExtensions::CURRENCY_ID_PARAMETER;
    // The unary plus turns the captureless lambda into a plain function pointer, the same form as
    // the functions declared by address below.
    game.Command(
        CurrencyExtensions::ADD_CURRENCY_COMMAND,
        +[](const std::string& id, double amount) { CurrencyExtensions::AddCurrency(id, amount); },
        {currencyId, "amount"});
    game.Command(CurrencyExtensions::REMOVE_CURRENCY_COMMAND, &CurrencyExtensions::RemoveCurrency,
                 {currencyId, "amount"});
    game.Command(CurrencyExtensions::INFINITE_CURRENCY_COMMAND,
                 &CurrencyExtensions::AddInfiniteTimer, {currencyId, "time"});
    // A completion source finds its target by command id and parameter name, and a name that
    // matches nothing is ignored, so all three commands share currencyId instead of repeating the
    // text.
    for (const char* command :
         {CurrencyExtensions::ADD_CURRENCY_COMMAND, CurrencyExtensions::REMOVE_CURRENCY_COMMAND,
          CurrencyExtensions::INFINITE_CURRENCY_COMMAND}) {
        game.ParameterAutoComplete(command, currencyId,
                                   &CurrencyExtensions::CurrencyIdAutoComplete);
    }
    // The last argument is the check on a typed value: 0 or -5 fails it, 1 passes.
    game.Property<std::int64_t>(
        PlayerLevelUpSystem::Constants::PLAYER_LEVEL_PROPERTY, &PlayerLevelUpSystem::PlayerLevel,
        &PlayerLevelUpSystem::SetPlayerLevel, &GameConsole::IsValidPlayerLevel);
    game.Property<float>("timescale", &Game::Timescale, &Game::SetTimescale);
    game.Command("reset_game", &SaveService::ResetGame);
    game.Command(NewAreaTextFlyingObject::Constants::COMMAND, &NewAreaTextFlyingObject::Text);
    game.Command(GenericPopup::Constants::COMMAND, &GenericPopup::ShowGenericPopupCommand,
                 {"title", "text", "buttonText"})
        .Description("Shows the message popup with these texts.");
    game.Command(DialoguePopup::Constants::TEST_COMMAND, &DialoguePopup::DialogueTest)
        .Description("Plays the test dialogue.");
    game.Command(TutorialService::Constants::DISABLE_TUTORIAL_COMMAND,
                 &TutorialService::DisableTutorial)
        .Description("Turns the tutorial off now and at later starts.");
    game.Command(Constants::DEBUG_PANEL_COMMAND, &GameConsole::OpenDebugPanel);
    // Entries are sorted by ascending priority, so -100 puts this button ahead of the configured
    // aliases, which get 0.
    game.QuickAccess("OpenDebugPanel", &GameConsole::OpenDebugPanel,
                     TolvConsole::Constants::DEFAULT_CATEGORY, -100);
    return table;
}

void GameConsole::RegisterTypes() {
    UIListController::RegisterType();
    AutoCompleteElement::RegisterType();
    AutoCompleteLayoutView::RegisterType();
    QuickAccessCategoryView::RegisterType();
    QuickAccessMethodView::RegisterType();
    QuickAccessMenuView::RegisterType();
    TolvConsoleView::RegisterType();
    TolvConsoleTrigger::RegisterType();
    TolvDebugPanel::RegisterType();
}

void GameConsole::Start() {
    RegisterTypes();
    TolvConsole& console = TolvConsole::Instance();
    // Needs a console that has not been initialised: a second Start without Stop would declare
    // "help" again, which throws std::logic_error.
    console.Initialize(ShippedTable());
    // The callback looks the console up on each call, so it holds no reference to an instance that
    // Stop has destroyed.
    NewAreaTextFlyingObject::SetConsoleToggle([] { TolvConsole::Instance().Toggle(); });
}

void GameConsole::Stop() {
    // Cleared before the console goes, because a late call through this toggle would reach
    // Instance() and create a new console.
    NewAreaTextFlyingObject::SetConsoleToggle(nullptr);
    // The console's destructor destroys its view and its trigger but not this panel.
    if (TolvDebugPanel* panel = TolvDebugPanel::Current()) {
        Engine::SceneObject::Destroy(&panel->GetSceneObject());
    }
    TolvConsole::DestroyInstance();
}

void GameConsole::OpenDebugPanel() {
    // Toggle flips the view, so hiding relies on the console being open, as it is when the command
    // is typed there.
    TolvConsole::Instance().Toggle();
    TolvDebugPanel::Open();
}

} // namespace Tolv::Dev::Console

#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/save/MetaSaveData.h"
#include "app/save/SaveRecordTexts.h"
#include "framework/main_loop/IMainLoopService.h"
#include "framework/persistence/ICorePersistenceService.h"
#include "framework/persistence/IPersistenceService.h"
#include "gameplay/services/BoardSaveData.h"
#include "gameplay/services/ISaveService.h"
#include "gameplay/services/ITimeService.h"

namespace DataModel {
class Contexts;
}

/// Keeps the player's progress: "meta_data" (the player), "board_data" (the town board) and the
/// core persistence map, saved every 600 s of play, when the app loses focus or is paused, and
/// when the game root goes. Nothing is written before start-up has opened saving
/// (SetGameLaunched) or ever again after everything was deleted. On resume the time since the
/// last save is applied as offline time, but only once the game has launched: start-up applies
/// the same stretch itself when it reads the player.
class SaveService final : public ISaveService {
public:
    struct Constants {
        static constexpr const char* META_DATA = "meta_data";
        static constexpr const char* BOARD_DATA = "board_data";
        static constexpr float PERIODIC_SAVE_SECONDS = 600;
        static constexpr const char* RESET_GAME_COMMAND = "reset_game";
    };

    /// The stores and the clocks are borrowed and must outlive the service.
    SaveService(Tolv::Framework::Services::Persistence::IPersistenceService& persistenceService,
                Tolv::Framework::Services::Persistence::ICorePersistenceService& corePersistence,
                Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoopService,
                ITimeService& timeService);
    ~SaveService() override;

    /// Listens to pause, focus and frames.
    void OnInit() override;
    /// Stops listening.
    void OnDestroy() override;

    /// Stamps the record's version and date and stores it under id (T derives from GameSaveData).
    template <class T>
    void Save(const std::string& id, T& data, bool flush) {
        if (!CanWrite() || unsavable.contains(id)) {
            return;
        }
        Stamp(static_cast<GameSaveData&>(data));
        persistenceService.Set(id, data, flush);
    }
    /// The record stored under `id`, or nothing when there is none or it cannot be read. An
    /// unreadable record is kept aside before anything can be saved over it (KeepUnreadable).
    template <class T>
    std::optional<T> Load(const std::string& id) {
        std::optional<std::string> stored = persistenceService.GetText(id);
        if (!stored) {
            return std::nullopt;
        }
        // The values that keep parts of the text (the saved lists) share this copy of it.
        const auto text = std::make_shared<const std::string>(std::move(*stored));
        try {
            return Engine::FromJsonText<std::optional<T>>(text);
        } catch (const std::exception& error) {
            KeepUnreadable(id, *text, error.what());
            return std::nullopt;
        }
    }

    /// Whether a record is stored under id (readable or not).
    bool Has(const std::string& id) { return persistenceService.Has(id); }

    std::optional<MetaSaveData> LoadMeta() { return Load<MetaSaveData>(Constants::META_DATA); }
    std::optional<BoardSaveData> LoadBoard() override {
        return Load<BoardSaveData>(Constants::BOARD_DATA);
    }
    void SaveMeta(bool flush);
    void SaveBoard(bool flush);
    void SaveAll() override;

    void PeriodicSave();
    void OnFocus(bool focus);
    void OnPause(bool paused);
    void AddOfflineTime();
    void SetGameLaunched(bool val) { isGameLaunched = val; }
    bool IsGameLaunched() const { return isGameLaunched; }
    bool IsDeleted() const;

    void Delete(const std::string& key) { persistenceService.Remove(key); }
    /// Deletes every player preference and stored row and quits; nothing is saved afterwards.
    void DeleteAllAndQuit();
    /// The console command "reset_game": DeleteAllAndQuit of the game registry's save service.
    static void ResetGame();

    /// The records as they would be written now, from the shared contexts.
    static MetaSaveData BuildMeta(DataModel::Contexts& contexts);
    static BoardSaveData BuildBoard(DataModel::Contexts& contexts);
    /// The same records as the save prints them, straight from the contexts' entities (the same
    /// text as BuildMeta's and BuildBoard's); they must be printed before the entities change.
    static MetaSaveText MetaText(DataModel::Contexts& contexts);
    static BoardSaveText BoardText(DataModel::Contexts& contexts);

    /// Time away applied to the player: added to every recharge counter and taken from every
    /// infinite-currency timer, in place (no change events); nothing for t <= 0.
    static void AddPlayerOfflineTime(float t);

    float PassedTimeSinceLastSave() const { return passedTimeSinceLastSave; }

    /// Where the unreadable text of a record would be kept: copies named after
    /// "<data folder>/gameDB.<id>" (Engine::DamagedCopies: "gameDB.<id>.damaged-<UTC time>").
    static std::filesystem::path UnreadableCopyBase(const std::string& id);

private:
    /// Keeps the text of a record that cannot be read in a file beside the database, once per
    /// session, and says where; when even that fails, the record is never saved over this
    /// session, so the text stays in the store.
    void KeepUnreadable(const std::string& id, const std::string& text, const std::string& why);
    bool CanWrite() const { return isGameLaunched && !IsDeleted(); }
    void Stamp(GameSaveData& record) const;

    Tolv::Framework::Services::Persistence::IPersistenceService& persistenceService;
    Tolv::Framework::Services::Persistence::ICorePersistenceService& corePersistence;
    Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoopService;
    ITimeService& timeService;
    float passedTimeSinceLastSave = 0;
    bool isGameLaunched = false;
    bool isDeleted = false;
    bool listening = false;
    // Records whose unreadable text was dealt with this session, and those never to be saved.
    std::set<std::string> keptAside;
    std::set<std::string> unsavable;
};

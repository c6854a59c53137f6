#pragma once
// The tutorial's progress as the save record "tutorial":
//   {"appVersion": ..., "date": ..., "data": {"completedFlows": [...], "completedSteps": [...],
//    "checkpoint": {"flowId": text or null, "stepId": text or null}}}
// written through the save service with a flush (so only once start-up has opened saving).

#include "app/save/SaveService.h"
#include "gameplay/services/GameSaveData.h"
#include "screens/tutorial/ITutorialPersistency.h"

class TutorialPersistency final : public ITutorialPersistency {
public:
    class Constants {
    public:
        static constexpr const char* KEY = "tutorial";
    };

    struct Data : GameSaveData {
        TutorialData data;

        TOLV_FIELDS(Data, TOLV_GAME_SAVE_DATA_FIELDS, TOLV_FIELD(data))
    };

    /// The save service is borrowed and must outlive this.
    explicit TutorialPersistency(SaveService& saveService) : save(saveService) {}

    void Save(const TutorialData& data) override;
    /// A stored record that cannot be read gives empty progress, with a log line.
    TutorialData Load() override;

private:
    SaveService& save;
};

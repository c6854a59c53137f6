/*
 * Wraps the progress in a save record under one fixed key and unwraps it again on load.
 */
#include "screens/tutorial/TutorialPersistency.h"

#include "framework/debug/Dbg.h"

using Tolv::Framework::Utils::Dbg;

void TutorialPersistency::Save(const TutorialData& data) {
    Data record;
    record.data = data;
    save.Save(Constants::KEY, record, true);
}

TutorialData TutorialPersistency::Load() {
    std::optional<Data> record = save.Load<Data>(Constants::KEY);
    if (!record) {
        // No record at all, as on a first start, is normal and stays silent.
        if (save.Has(Constants::KEY)) {
            Dbg::LogWarning("The stored tutorial progress cannot be read; starting empty");
        }
        return {};
    }
    return std::move(record->data);
}

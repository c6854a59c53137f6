#pragma once
// Where the tutorial keeps its progress.

#include "screens/tutorial/TutorialData.h"

class ITutorialPersistency {
public:
    virtual ~ITutorialPersistency() = default;
    virtual void Save(const TutorialData& data) = 0;
    /// The stored progress, or new empty progress when none can be read.
    virtual TutorialData Load() = 0;
};

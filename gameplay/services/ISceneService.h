#pragma once
// Additive scene loading as gameplay asks for it: the application's scene service implements it.
// Both operations work over frames; `progression` hears the progress (0 to 1) while the work runs
// and the completion callback is called once at the end. Either callback may be empty.

#include <functional>
#include <string>

#include "framework/services/IService.h"

class ISceneService : public Tolv::Framework::Services::IService {
public:
    using Completed = std::function<void()>;
    using Progression = std::function<void(float)>;

    virtual void LoadScene(const std::string& sceneName, Completed onLoaded,
                           Progression progression) = 0;
    virtual void UnloadScene(const std::string& sceneName, Completed onUnloaded,
                             Progression progression) = 0;
};

#pragma once
// Records of a rendered picture and of one render in progress, for code that keeps pictures or
// waits on a render by itself; the preview cache keeps its own entries.

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "screens/preview/PrefabPreviewDefinition.h"

/// A picture with the number of its users and the time left before it is freed.
struct CachedPrefabPreview {
    PrefabPreviewDefinition definition;
    std::shared_ptr<Engine::Texture> texture2D;
    int usageCount = 0;
    float timerToDestroy = 0.0f;
};

/// One render: a routine may wait on it (`keepWaiting`) until it is done or has failed.
struct PrefabPreviewOperation {
    PrefabPreviewDefinition definition;
    std::shared_ptr<Engine::Texture> texture2D;
    bool isDone = false;
    bool isCanceled = false;
    bool isError = false;
    std::string errorText;

    bool KeepWaiting() const { return !isDone && !isError; }
};

#pragma once
// The one loaded instance of a settings asset type: T names its asset in `path` and fills itself
// with FillFromAsset. The asset is loaded at the first read and kept; while it is missing the
// read gives nullptr and the next read looks again.

#include <memory>

#include "engine/core/SettingsAssets.h"

namespace Tolv::Framework::Core {

template <class T>
class SettingsInstance {
public:
    static T* Get() {
        auto& stored = Stored();
        if (!stored) {
            if (auto asset = Engine::SettingsAssets::Find(T::path)) {
                stored = std::make_unique<T>();
                stored->FillFromAsset(*asset);
            }
        }
        return stored.get();
    }

    /// Forgets the instance (tests that change the resources).
    static void Reset() { Stored().reset(); }

private:
    static std::unique_ptr<T>& Stored() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

/// Gives a settings asset type its Instance and ResetInstance over SettingsInstance.
template <class T>
class SingleSettingsAsset {
public:
    /// The loaded asset, nullptr while it is missing.
    static T* Instance() { return SettingsInstance<T>::Get(); }
    static void ResetInstance() { SettingsInstance<T>::Reset(); }
};

} // namespace Tolv::Framework::Core

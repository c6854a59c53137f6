#pragma once
// Puts the process back as it is before the first scene loads, for start-up tests and the
// start-up benchmark: the game ended as the program ends it, then every pool, loaded template and
// panel set, the input, the platform stand-ins and the loaded settings forgotten.

#include "engine/core/Application.h"
#include "engine/core/SettingsAssets.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformStandIns.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/pools/SceneObjectPool.h"
#include "framework/settings/CoreSettings.h"
#include "startup/init/Init.h"
#include "ui_framework/layers/UIBasePanels.h"

namespace StartupTest {

inline void FreshStart() {
    Init::Shutdown();
    Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
    Engine::SceneTemplates::Clear();
    Tolv::UISystem::UIBasePanels::Clear();
    Engine::Input::Instance().Reset();
    Engine::Platform::PlatformStandIns::ResetAll();
    Engine::SettingsAssets::Clear();
    Engine::Application::Reload();
    Tolv::Framework::Core::CoreSettings::ResetInstance();
}

} // namespace StartupTest

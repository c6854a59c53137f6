// Configuration: any text read as a configuration document into fresh contexts. Only the
// reader's own error (naming where) and the entity indices' errors may come out of it.

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/EcsException.h"
#include "framework/script/TolvScript.h"
#include "fuzz/BuiltInScripts.h"
#include "fuzz/FuzzInput.h"
#include "gameplay/config/ConfigManager.h"

using namespace DataModel;

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Tolv::Fuzz::RegisterBuiltInScripts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Contexts::sharedInstance(std::make_unique<Contexts>());
    try {
        ConfigManager::LoadJsonData(Tolv::Fuzz::AsText(data, size));
    } catch (const Engine::JsonReadError&) {
    } catch (const Engine::Ecs::EcsException&) {
    } catch (const std::exception& error) {
        Tolv::Fuzz::Require(false, "only the configuration reader's own error escapes",
                            std::string(typeid(error).name()) + ": " + error.what());
    }
    return 0;
}

#pragma once
// The game's first initialisation, before the first frame: registers the analytics payload
// values, reports whether the tutorial runs ("Tutorial Status: True" / "False", an information
// line) and requests the Town state, which therefore enters during the first frame.

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ISystem.h"

class InitializeGameSystem final : public Engine::Ecs::IInitializeSystem {
public:
    explicit InitializeGameSystem(DataModel::Contexts& contexts);

    void Initialize() override;

private:
    DataModel::GameContext& gameContext;
    DataModel::MetaContext& metaContext;
    DataModel::ConfigContext& configContext;
};
